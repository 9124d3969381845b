/*
 * Update turns a fresh key press into an index and Raise writes the parameters on the Animator
 * that Start took. Entry i of kKeys drives entry i of kParameters, so both arrays must keep the
 * same order and length.
 */
#include "presentation/animation_controllernew.h"

#include <array>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace tl {

namespace {
constexpr std::array<const char*, 3> kParameters = {"warmup1", "warmup2", "warmup3"};
constexpr std::array<KeyCode, 3> kKeys = {KeyCode::A, KeyCode::B, KeyCode::C};
}  // namespace

animationControllernew::animationControllernew() {
  RegisterInvocable("increaseForAnimation", [this] { increaseForAnimation(); });
}

void animationControllernew::Start() {
  anim = gameObject().GetComponent<Animator>();
  InvokeRepeating("increaseForAnimation", kTickSeconds, kTickSeconds);
}

void animationControllernew::Update() {
  const Input& input = engine().input();
  for (int i = 0; i < static_cast<int>(kKeys.size()); ++i)
    if (input.GetKeyDown(kKeys[i])) Raise(i);
}

// Choosing 1 (key B) writes 0, 0.2, 0; without an Animator it does nothing.
void animationControllernew::Raise(int chosen) {
  if (anim == nullptr) return;
  for (int i = 0; i < static_cast<int>(kParameters.size()); ++i)
    anim->SetFloat(kParameters[i], i == chosen ? kRaised : 0.0f);
}

}  // namespace tl
