/*
 * Rebuilds a score label from the shared match record on each fixed step, with two flags choosing
 * which goals it shows.
 */
#include "frontend/match_result.h"

#include <string>

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void MatchResult::FixedUpdate() {
  const GameManager& match = GameManager::SharedObject();
  const int32_t ours = match.playerTeamGoals;
  const int32_t theirs = match.opponentTeamGoals;
  ScreenText* label = gameObject().GetComponent<ScreenText>();
  if (label == nullptr) return;

  std::string text;
  if (ourTeamScore) {
    text = std::to_string(ours);
    if (ours < theirs) label->color = colors::red;  // stays red even if the user draws level
  } else {
    // The opponent's goals stand alone here without a leading zero, whatever opponentTeamScore
    // says.
    text = std::to_string(theirs);
  }
  // Only the opponent's goals are padded: 3 and 1 give "3 - 01", 3 and 10 give "3 - 10".
  if (ourTeamScore && opponentTeamScore)
    text += " - " + std::string(theirs <= 9 ? "0" : "") + std::to_string(theirs);
  label->text = text;
}

}  // namespace tl
