#include "setpieces/foul_trigger_controller.h"

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "setpieces/set_piece_moves.h"

namespace tl {

namespace {
using contract::kThrowInSpotZ;
constexpr const char* kUsersTeamTag = contract::tags::kUserPlayer;
}  // namespace

void FoulTriggerController::Start() {
  GameObject* ball = scene().FindWithTag(kSoccerBallTag);
  ballScript = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
}

void FoulTriggerController::OnTriggerEnter(Collider& other) {
  GameManager& match = GameManager::SharedObject();
  BallScript* ball = ballScript.get();
  // One throw-in at a time: a ball crossing again while one is pending changes nothing.
  if (!other.gameObject().CompareTag(kSoccerBallTag) || ball == nullptr || match.OpponentMadeFoul ||
      match.PlayerMadeFoul)
    return;
  // The side that did not touch it last throws in; a ball nobody has owned since the last
  // restart goes to the user.
  const bool usersTouch = ball->lastOwnerTag == kUsersTeamTag;
  match.PlayerMadeFoul = usersTouch;
  match.OpponentMadeFoul = !usersTouch;
  ball->ownerPlayer = nullptr;
  // The ball rolls on; the thrower takes it into his hand.
  const Vector3 at = ball->transform().position();
  match.foulPosition = {at.x, 0.0f, at.z < 0.0f ? -kThrowInSpotZ : kThrowInSpotZ};
}

}  // namespace tl
