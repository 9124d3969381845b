// Fits a text to the screen: its own screen text gets `fontSize` scaled from a reference screen
// 800 pixels high, in whole pixels (20 gives 27 on a 1080-pixel-high screen). Callbacks: FixedUpdate,
// so a change of screen size shows within a step.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"

namespace tl {

class TextScaling : public Behaviour {
 public:
  static constexpr int32_t kReferenceHeight = 800;  // pixels

  int32_t fontSize = 20;  // pixels on the reference screen

  void FixedUpdate() override;
};

}  // namespace tl
