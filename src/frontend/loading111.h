// Swaps two loading panels for two seconds when its control calls ButtonMethod(). No callbacks of
// its own beyond the routine; no match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tl {

class GameObject;

class loading111 : public Behaviour {
 public:
  loading111();

  Ref<GameObject> loadPanel1;
  Ref<GameObject> loadPanel2;

  void ButtonMethod();

 private:
  Routine Swap();
};

}  // namespace tl
