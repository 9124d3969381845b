// An advert on demand: on any frame on which `check` is found set (by a control or an animation;
// nothing in the game's code sets it) the large bottom-left banner and an interstitial come up and
// `check` is cleared. Callbacks: Start, Update. No match fields.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class GamePlayadd : public Behaviour {
 public:
  bool check = false;

  void Start() override;
  void Update() override;
};

}  // namespace tl
