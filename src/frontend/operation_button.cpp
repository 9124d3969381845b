#include "frontend/operation_button.h"

#include "platform/log.h"

namespace tl {

void OperationButton::OnPointerUpAsButton(const PointerEventData&) {
  Behaviour* owner = target.get();
  if (owner == nullptr) return;
  // A name the target does not know is a mistake of the screen's build: said once per release.
  if (!owner->CallInvocable(operation))
    log().Warning("control " + gameObject().name() + ": no operation \"" + operation + "\" to call");
}

}  // namespace tl
