// A keyboard test of thrown objects: while the F key is held it fires a copy of `proj` from its
// own position and facing every `firerate` seconds, the copy's rigid body moving at `speed` along
// the copy's forward. `proj` is a template kept inactive in the scene; its copies are made active.
// Not part of any screen's flow. Callbacks: Update.
#pragma once

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace tl {

class eject : public Behaviour {
 public:
  Ref<GameObject> proj;   // the template that is copied
  float firerate = 0.5f;  // seconds between shots
  float nextfire = 0.0f;  // game time of the next allowed shot
  float speed = 0.0f;     // units per second

  void Update() override;
};

}  // namespace tl
