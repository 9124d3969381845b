// A flashing tint: its own screen image takes red 50, a green that rises and falls over half a
// second and a blue that does so over a quarter second, opaque. Callbacks: Update (game time).
#pragma once

#include "platform/behaviour.h"

namespace tl {

class pingggg : public Behaviour {
 public:
  static constexpr float kRed = 50.0f;         // far above 1: the red is saturated
  static constexpr float kGreenPeriod = 0.5f;  // seconds to rise (and as long to fall)
  static constexpr float kBluePeriod = 0.25f;  // seconds to rise (and as long to fall)

  void Update() override;
};

}  // namespace tl
