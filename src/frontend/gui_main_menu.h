// The main menu's quit dialog on the back key, and the menu music. The back key shows or hides the
// dialog (unless the options screen is up: the key closes that); the sound goes silent while the
// dialog is up and comes back on closing if music is on.
// Callbacks: Start, Update. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class GameObject;

class GUI_MainMenu : public Behaviour {
 public:
  Ref<GameObject> quitDialog;  // its Yes and No buttons are YES_QUIT and NO_QUIT ButtonActions
  Ref<GameObject> btn_no;      // the dialog's No button

  void Start() override;
  void Update() override;
};

}  // namespace tl
