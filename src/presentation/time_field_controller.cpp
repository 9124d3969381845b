/*
 * Formats the match record's GameTime while play is live, and otherwise returns before touching
 * the text.
 */
#include "presentation/time_field_controller.h"

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr int kTenMinutes = 600;  // game seconds; below this the minutes get a leading zero
constexpr int kTenSeconds = 10;
}  // namespace

// Expects t to be 0 or more. For 605 the minutes are 10 with no leading zero, as 605 is not below
// 600, and the 5 seconds get one, giving "10:05".
std::string TimeFieldController::ClockText(int t) {
  std::string text = t < kTenMinutes ? "0" : "";
  text += std::to_string(t / kSecondsPerMinute);
  text += ":";
  if (t % kSecondsPerMinute < kTenSeconds) text += "0";
  text += std::to_string(t % kSecondsPerMinute);
  return text;
}

void TimeFieldController::Update() {
  const GameManager& match = GameManager::SharedObject();
  if (!match.IsGameReady) return;
  if (ScreenText* clock = gameObject().GetComponent<ScreenText>()) clock->text = ClockText(match.GameTime);
}

}  // namespace tl
