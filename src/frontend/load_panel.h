// The splash screen's routine: the panel goes after a second, the four banners show for four
// seconds and go, and a second later the screen after the splash loads (position 1 of the scene
// list). Callback: Start. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tl {

class GameObject;

class loadPanel : public Behaviour {
 public:
  Ref<GameObject> loadPanel_;

  void Start() override;

 private:
  Routine Splash();
};

}  // namespace tl
