#include "setpieces/audience_script.h"

#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace tl {

namespace {
constexpr const char* kCrowdClips[] = {"idle",        "applause",     "applause2",
                                       "celebration", "celebration2", "celebration3"};
constexpr int kCrowdClipCount = 6;
}  // namespace

void AudienceScript::Update() {
  Animation* clips = gameObject().GetComponent<Animation>();
  if (clips == nullptr || clips->IsPlaying(currentAnimation)) return;
  currentAnimation = kCrowdClips[random().Range(0, kCrowdClipCount)];
  clips->Play(currentAnimation);
}

}  // namespace tl
