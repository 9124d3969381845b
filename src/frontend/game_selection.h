// The choice between a quick match and the International Cup. Its own operations are offered to
// the screen's controls; the choice itself is made by the QuickMatch and InternationalCup buttons.
// Callback: Start (the large bottom-left banner). No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class GameSelection : public Behaviour {
 public:
  GameSelection();

  void Start() override;

  void International();  // the click, then this screen again
  void Quick();          // the click only
  void Back();           // the click, then this screen again
};

}  // namespace tl
