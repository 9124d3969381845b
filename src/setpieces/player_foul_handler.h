// Drives one of the user's outfield players while a throw-in is pending, in place of his Player
// (which switches this on and itself off). Callbacks: Start, Update. Reads OpponentMadeFoul,
// PlayerMadeFoul and Player::noControls. So far only the hand-over; the set pieces fill in the
// throw itself, the team-mates' spots and the pass button.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class Player;

class PlayerFoulHandler : public Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  Ref<Player> playerScript;  // this object's normal behaviour, switched back on after the throw
};

}  // namespace tl
