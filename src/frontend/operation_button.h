// A control bound to one operation of another behaviour by its name, as the main menu's page
// buttons are bound to Menu's Rate, More and policy: when the finger is released over the control's
// screen element, the operation runs. The pressed look and any click of its own come from the
// ButtonAction and ButtonController beside it. Callback: pointer release. No match fields.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class OperationButton : public Behaviour {
 public:
  Ref<Behaviour> target;  // whose operation runs; nothing happens once it is gone
  std::string operation;  // a name the target registered for its controls

  void OnPointerUpAsButton(const PointerEventData&) override;
};

}  // namespace tl
