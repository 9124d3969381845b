// A field player of the user's team: moved by the on-screen stick while it is the controlled player,
// otherwise running at the ball or to its place. Reads and writes the ball's owner.
// (First cut: the fields other parts of the match read and write; the frame comes next.)
#pragma once

#include "platform/behaviour.h"

namespace tl {

class Player : public Behaviour {
 public:
  // Freezes every player of the user's team (kick-offs, set pieces, ends of halves).
  static bool noControls;

  // True while the player runs under the stick this frame.
  bool isMoving = false;
};

}  // namespace tl
