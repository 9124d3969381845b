// The user's goalkeeper at the -x end: guards his line, dives at shots within 10 units, comes out
// for a loose ball in his area, catches it into his hand and after 2 s hands over to his goal kick
// (PlayerGolieKick). Callbacks: Start, Update. Reads isTimeActive; clears IsGameReady while he
// holds the ball.
#pragma once

#include "setpieces/keeper_guard.h"

namespace tl {

class PlayerGolie : public KeeperGuard {
 public:
  PlayerGolie();

 protected:
  explicit PlayerGolie(const KeeperRules& rules) : KeeperGuard(rules) {}
  void HandOverToKick() override;
};

}  // namespace tl
