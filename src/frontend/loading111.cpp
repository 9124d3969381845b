/*
 * Shows the second panel in place of the first for a fixed time, then puts them back. ButtonMethod
 * only starts the routine; the wait does not block the frame.
 */
#include "frontend/loading111.h"

#include "platform/game_object.h"

namespace tl {

namespace {
constexpr float kSwapSeconds = 2.0f;  // seconds the second panel shows

void SetShown(const Ref<GameObject>& object, bool shown) {
  // A reference that yields null is skipped, so one missing panel does not stop the other.
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

loading111::loading111() {
  RegisterInvocable("ButtonMethod", [this] { ButtonMethod(); });
}

void loading111::ButtonMethod() {
  StartCoroutine(Swap());
}

Routine loading111::Swap() {
  SetShown(loadPanel1, false);
  SetShown(loadPanel2, true);
  co_await Wait(kSwapSeconds);
  SetShown(loadPanel1, true);
  SetShown(loadPanel2, false);
}

}  // namespace tl
