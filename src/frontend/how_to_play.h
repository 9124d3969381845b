// The how-to-play screen's way back: its BACK control and the back key lead to the main menu, as
// the back key does from the choice of game. The buttons' own back-key action does nothing on
// this screen but click. Callbacks: Update (the back key); operation "Back" for the control.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class HowToPlay : public Behaviour {
 public:
  HowToPlay();

  void Update() override;
  void Back();  // the click, then the main menu
};

}  // namespace tl
