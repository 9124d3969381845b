// An orbiting decoration: turns its object around the position of `pivot` about the axis (x, y, z)
// at 60 degrees per second of game time. Without a pivot, or with a zero axis, it stands still.
// Callbacks: Update.
#pragma once

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace tl {

class aaa : public Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 60.0f;

  Ref<GameObject> pivot;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  void Update() override;
};

}  // namespace tl
