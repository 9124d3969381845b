#include "userteam/playernew.h"

#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace tl {

namespace {
constexpr float kSprintBarShrink = 0.015f;  // gauge scale on z lost per second of sprint
constexpr int kRunSpeed = 5;                // units per second: faster than this is a sprint
constexpr const char* kTackle = contract::clips::kTackle;

const StaticReset kReset([] { Playernew::noControls = false; });
}  // namespace

bool Playernew::noControls = false;

void Playernew::Start() {
  if (GameObject* badge = acb.get()) badge->SetActive(false);
  Player::Start();
}

void Playernew::AfterSprint(bool sprinted) {
  if (sprinted)
    if (GameObject* gauge = sprintbar.get()) {
      Vector3 scale = gauge->transform().localScale();
      scale.z -= kSprintBarShrink * time().deltaTime;
      gauge->transform().SetLocalScale(scale);
    }
  if (GameObject* badge = acb.get())
    badge->SetActive(GetMoveSpeed() > kRunSpeed && GetSprintStamina() > 0 && IsControllable() &&
                     HasTheBall());
}

void Playernew::ChaseTheBall() {
  // No kick-off condition here: this variant also runs at the ball while play stands.
  if (IsControllable() && !HasTheBall() && !IsPlaying(kTackle)) MoveTowardsTheBall();
}

}  // namespace tl
