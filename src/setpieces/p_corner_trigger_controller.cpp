/*
 * Passes a ball that crosses the user's end line to AwardEndLine, with the keeper's guarding and
 * goal-kick behaviours. Start has to find the tagged ball first; without its BallScript every
 * entry is ignored.
 */
#include "setpieces/p_corner_trigger_controller.h"

#include "match/ball_script.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "setpieces/corner_award.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"
#include "setpieces/set_piece_moves.h"

namespace tl {

void PCornerTriggerController::Start() {
  GameObject* ball = scene().FindWithTag(kSoccerBallTag);
  ballScript = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
}

void PCornerTriggerController::OnTriggerEnter(Collider& other) {
  BallScript* ball = ballScript.get();
  if (!other.gameObject().CompareTag(kSoccerBallTag) || ball == nullptr) return;
  // With no keeper set, both behaviours go in as null and the award is still made.
  GameObject* keeper = Golie.get();
  AwardEndLine(EndLine::Users, *ball, keeper != nullptr ? keeper->GetComponent<PlayerGolie>() : nullptr,
               keeper != nullptr ? keeper->GetComponent<PlayerGolieKick>() : nullptr);
}

}  // namespace tl
