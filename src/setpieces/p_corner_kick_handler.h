// Drives one of the user's outfield players while a corner is pending, in place of his Player
// (which switches this on and itself off). Callbacks: Start, Update. Reads PlayerGotCornerKick,
// OpponentGotCornerKick and Player::noControls. So far only the hand-over; the set pieces fill in
// the taker, the spots, the cameras and the kick.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class Player;

class PCornerKickHandler : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<Player> playerScript;  // this object's normal behaviour, switched back on after the corner
};

}  // namespace tl
