// The HUD's parent object: while the game is paused it stands at height 2 (a viewport height above
// the top of the screen), taking every HUD element under it out of sight, and at the origin
// otherwise. Callbacks: Update. Reads PauseController::isPaused.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class ScoreTimeGuiController : public Behaviour {
 public:
  static constexpr float kPausedHeight = 2.0f;  // viewport heights; above the top of the screen

  void Update() override;
};

}  // namespace tl
