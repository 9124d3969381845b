#include "match/ballvelocity_script.h"

#include "match/ball_script.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace tl {

namespace {
constexpr float kUserCarryDistance = 15.0f;   // units: the user's dribble seen up close
constexpr float kOtherCarryDistance = 20.0f;  // units: computer or keeper on the ball
constexpr float kFastBallDistance = 30.0f;    // units: a pass or shot in flight
constexpr float kSlowBallDistance = 20.0f;    // units: a loose, slow ball
constexpr float kFastBallSpeed = 5.0f;        // units per second
constexpr float kZoomSpeed = 7.0f;            // units per second of camera travel
}  // namespace

void BallvelocityScript::Start() {
  if (!bscript) bscript = gameObject().GetComponent<BallScript>();
}

void BallvelocityScript::Update() {
  // Target and the one direction the distance may move in; the step overshoots the target by up
  // to one frame and then stays, since a move back would be in the forbidden direction.
  float target = kSlowBallDistance;
  bool increase = false;
  Transform* owner = bscript ? bscript->ownerPlayer.get() : nullptr;
  if (owner != nullptr) {
    if (owner->gameObject().CompareTag(contract::tags::kUserPlayer)) {
      target = kUserCarryDistance;
      increase = false;
    } else {
      target = kOtherCarryDistance;
      increase = true;
    }
  } else {
    const Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    const float speed = rb != nullptr ? glm::length(rb->velocity()) : 0.0f;
    if (speed > kFastBallSpeed) {
      target = kFastBallDistance;
      increase = true;
    } else {
      target = kSlowBallDistance;
      increase = false;
    }
  }

  const float step = kZoomSpeed * time().deltaTime;
  if (increase && target > camDistance) camDistance += step;
  if (!increase && target < camDistance) camDistance -= step;

  GameObject* cameraObject = scene().Find(contract::names::kMainCamera);
  if (cameraObject == nullptr) return;
  if (FollowCamera* follow = cameraObject->GetComponent<FollowCamera>()) follow->distance = camDistance;
}

}  // namespace tl
