// A spinning decoration: turns its object by 2 degrees about its own y axis and −2 about its own z
// axis every frame (so it spins faster at a higher frame rate, as it always has). Callbacks: Update.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace tl {

class rotate : public Behaviour {
 public:
  static constexpr Vector3 kTurnPerFrame{0.0f, 2.0f, -2.0f};  // degrees about the own axes

  void Update() override;
};

}  // namespace tl
