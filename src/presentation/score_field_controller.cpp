/*
 * Builds the score from the match record on each fixed step, in a form chosen by the two flags:
 * both give a joint score that stays in place, one gives a single figure that also moves, none
 * leaves the element untouched.
 */
#include "presentation/score_field_controller.h"

#include <string>

#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/screen.h"

namespace tl {

void ScoreFieldController::FixedUpdate() {
  if (!playerGoals && !oppositeGoals) return;
  const GameManager& match = GameManager::SharedObject();
  const std::string p = std::to_string(match.playerTeamGoals);
  const std::string o = std::to_string(match.opponentTeamGoals);
  ScreenText* score = gameObject().GetComponent<ScreenText>();
  std::string text;
  if (playerGoals && oppositeGoals) {
    // Each team's figure stays on the side of its own goal, which changes at half time.
    text = match.IsFirstHalf ? p + " - " + o : o + " - " + p;
  } else if (playerGoals) {
    text = p;
    MoveTo(match.IsFirstHalf ? kLeftX : kRightX);
  } else {
    text = o;
    // Opposite sides to the user's figure, so two single scores never share a place.
    MoveTo(match.IsFirstHalf ? kRightX : kLeftX);
  }
  // Written last, so a single score has moved even when there is no text to fill.
  if (score != nullptr) score->text = text;
}

void ScoreFieldController::MoveTo(float x) {
  const Vector3 at = transform().position();
  if (at.x != x) transform().SetPosition({x, at.y, at.z});
}

}  // namespace tl
