#include "setpieces/goal_miss_trigger.h"

#include "match/ball_script.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace tl {

namespace {
constexpr const char* kBallTag = contract::tags::kBall;
}  // namespace

void GoalMissTrigger::Start() {
  GameObject* ball = scene().FindWithTag(kBallTag);
  ballScript = ball != nullptr ? ball->GetComponent<BallScript>() : nullptr;
}

void GoalMissTrigger::OnTriggerEnter(Collider& other) {
  GameObject& entered = other.gameObject();
  if (!entered.CompareTag(kBallTag)) return;
  // A keeper already kicking out just gets his enabled kick-out enabled again: nothing changes.
  if (GameObject* keeper = Golie.get()) SwitchToKick(*keeper);
  if (Rigidbody* body = other.attachedRigidbody()) {
    body->SetAngularVelocity(vec3::zero);
    body->SetVelocity(vec3::zero);
  }
}

}  // namespace tl
