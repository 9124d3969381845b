// Fits an image to the screen once, when it starts: its own screen image keeps the position of its
// pixel rectangle and has the width and height scaled from a reference screen 480 pixels wide.
// Callbacks: Start.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class ScreenSizeManager : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 480.0f;  // pixels

  void Start() override;
};

}  // namespace tl
