#include "setpieces/c_player_script.h"

#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace tl {

namespace {
constexpr float kRunSpeed = 4.0f;  // units per second
constexpr float kRunUntil = 0.9f;  // normalised time of the run clip after which he stands
constexpr const char* kRun = contract::clips::kCelebrationRun;
constexpr const char* kCheer = contract::clips::kCelebrationPose;
constexpr const char* kCheerAgain = contract::clips::kCelebrationPoseAgain;
}  // namespace

CPlayerScript::CPlayerScript() {
  RegisterInvocable("AnimatePlayer", [this] { AnimatePlayer(); });
  RegisterInvocable("Reset", [this] { Reset(); });
}

void CPlayerScript::Start() {
  // A figure is shown (and so started) for the first time by AnimatePlayer; where it stood then is
  // where it goes back to.
  if (!placed_) InitialPosition = transform().position();
  placed_ = true;
}

void CPlayerScript::AnimatePlayer() {
  if (!placed_) {
    InitialPosition = transform().position();
    placed_ = true;
  }
  Animation* clips = gameObject().GetComponent<Animation>();
  if (clips == nullptr) return;
  clips->Play(kRun);
  clips->PlayQueued(kCheer);
  clips->PlayQueued(kCheerAgain);
}

void CPlayerScript::Update() {
  const Animation* clips = gameObject().GetComponent<Animation>();
  if (clips == nullptr) return;
  const AnimationState* run = clips->state(kRun);
  if (run != nullptr && clips->IsPlaying(kRun) && run->normalizedTime() < kRunUntil)
    transform().Translate(vec3::forward * (kRunSpeed * time().deltaTime));
}

void CPlayerScript::Reset() {
  if (Animation* clips = gameObject().GetComponent<Animation>()) clips->Stop();
  transform().SetPosition(InitialPosition);
}

}  // namespace tl
