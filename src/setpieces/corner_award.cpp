#include "setpieces/corner_award.h"

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace tl {

namespace {
using contract::kCornerSpotX;
using contract::kCornerSpotZ;
constexpr const char* kUsersTeamTag = contract::tags::kUserPlayer;
}  // namespace

void AwardEndLine(EndLine line, BallScript& ball, Behaviour* guard, Behaviour* kick) {
  GameManager& match = GameManager::SharedObject();
  // Last touched by the user's team: a corner for the computer at the user's end, a goal kick at
  // the computer's. Anyone else, or nobody since the last restart, gives the opposite.
  const bool usersTouch = ball.lastOwnerTag == kUsersTeamTag;
  const bool cornerForUser = line == EndLine::Computers && !usersTouch;
  const bool cornerForComputer = line == EndLine::Users && usersTouch;
  if (cornerForUser) {
    match.PlayerGotCornerKick = true;
  } else if (cornerForComputer) {
    match.OpponentGotCornerKick = true;
  } else {
    if (guard != nullptr) guard->SetEnabled(false);
    if (kick != nullptr) kick->SetEnabled(true);
    (line == EndLine::Computers ? match.PlayerMissedGoal : match.OpponentMissedGoal) = true;
  }

  // Every case: the ball stops on the corner spot (a goal kick then takes it to its own spot).
  ball.ownerPlayer = nullptr;
  const Vector3 x = ball.transform().position();
  match.foulPosition = {line == EndLine::Computers ? kCornerSpotX : -kCornerSpotX, 0.0f,
                        x.z < 0.0f ? -kCornerSpotZ : kCornerSpotZ};
  if (Rigidbody* body = ball.gameObject().GetComponent<Rigidbody>()) {
    body->SetAngularVelocity(vec3::zero);
    body->SetVelocity(vec3::zero);
  }
  ball.transform().SetPosition(match.foulPosition);
}

}  // namespace tl
