/*
 * Waits until the current clip has stopped, then draws and starts another, keeping its name for
 * the next frame's check.
 */
#include "setpieces/audience_script.h"

#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace tl {

namespace {
using contract::clips::kCrowdClips;  // in the order of the draw
// Taken from the list itself, so the draw follows when clips are added or removed.
constexpr int kCrowdClipCount = static_cast<int>(kCrowdClips.size());
}  // namespace

void AudienceScript::Update() {
  Animation* clips = gameObject().GetComponent<Animation>();
  if (clips == nullptr || clips->IsPlaying(currentAnimation)) return;
  currentAnimation = kCrowdClips[random().Range(0, kCrowdClipCount)];
  clips->Play(currentAnimation);
}

}  // namespace tl
