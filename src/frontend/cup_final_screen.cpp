#include "frontend/cup_final_screen.h"

#include "frontend/cup_keys.h"
#include "frontend/final_message_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/key_value_store.h"
#include "platform/screen.h"

namespace tl {

namespace {
constexpr int kFinal = cupkeys::kMatches;  // the seventh match
constexpr int kFirstKnockOut = 4;

// The knock-out rounds by match number 4 to 7, as the line names them.
const char* RoundName(int match) {
  switch (match) {
    case 4:
      return "Last 16";
    case 5:
      return "Quarter-final";
    case 6:
      return "Semi-final";
    default:
      return "Final";
  }
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

std::string CupFinalScreen::ScoreLine(bool lost) {
  const KeyValueStore& store = engine().store();
  // A cup lost keeps the number of the match it was lost in; a cup won has played the final.
  const int match = lost ? store.GetInt(cupkeys::kMatchNumber) : kFinal;
  if (match < kFirstKnockOut || match > kFinal) return "";
  const int user = store.GetInt(cupkeys::kPlayerTeamIndex);
  const int opponent = store.GetInt(cupkeys::TeamIndexKey(match));
  const int ours = store.GetInt(cupkeys::Score1Key(match));
  const int theirs = store.GetInt(cupkeys::Score2Key(match));
  const int teams = static_cast<int>(TeamNames.size());
  if (user < 0 || user >= teams || opponent < 0 || opponent >= teams || ours < 0 || theirs < 0) return "";
  return std::string(RoundName(match)) + ": " + TeamNames[user] + " " + std::to_string(ours) + " - " +
         std::to_string(theirs) + " " + TeamNames[opponent];
}

void CupFinalScreen::Start() {
  const bool lost = IsCupLostMessage(engine().store().GetString(cupkeys::kMessage));
  Show(trophy, !lost);
  Show(consolation, lost);
  Show(comfort, lost);
  const std::string line = ScoreLine(lost);
  if (GameObject* o = scoreLine.get()) {
    o->SetActive(!line.empty());
    if (ScreenText* text = o->GetComponent<ScreenText>()) text->text = line;
  }
}

}  // namespace tl
