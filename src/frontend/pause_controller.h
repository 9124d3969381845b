// The pause dialog of a match. The back key (or pause()) toggles the class-wide isPaused, except
// while an end-of-half dialog or the options screen is up; every frame the dialog then sets the
// master volume, the time scale (a paused match goes on at a tenth of its speed) and its own place
// on or off the screen.
// Callbacks: Start, Update. No match fields; the players, the joystick and the HUD read isPaused.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class OtherDialoguesActive;

class PauseController : public Behaviour {
 public:
  PauseController();

  // True while the pause dialog is up: the user's controls are neither drawn nor read. Survives
  // scene loads; cleared when a pause dialog starts, by Resume and by MainMenu.
  static bool isPaused;
  Ref<OtherDialoguesActive> oda;  // taken at start from "Main Camera"

  void Start() override;
  void Update() override;
  void pause();
};

}  // namespace tl
