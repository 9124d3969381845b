// The pause state of a match. For now only the class-wide flag the players, the joystick images and
// the set pieces read; the pause dialog and its buttons come later with the front end.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class PauseController : public Behaviour {
 public:
  // True while the pause dialog is up: the user's controls are neither drawn nor read.
  static bool isPaused;
};

}  // namespace tl
