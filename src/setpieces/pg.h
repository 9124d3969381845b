// A variant of the user's goalkeeper that no shipped scene uses: every ball within 10 units counts
// as a shot, he has no low dive to his left and comes out whether or not the clock runs. It is a
// PlayerGolie to the rest of the game, so the goal kick switches it off and back on like the
// keeper it replaces. Callbacks: Start, Update.
#pragma once

#include "setpieces/player_golie.h"

namespace tl {

class pg : public PlayerGolie {
 public:
  pg();

  bool dive = false;  // only ever cleared; nothing depends on it

 protected:
  void ClearPickUpFlags() override;
  // Switches off the object's PlayerGolie (this keeper, where it stands in for one) and on the kick.
  void HandOverToKick() override;
};

}  // namespace tl
