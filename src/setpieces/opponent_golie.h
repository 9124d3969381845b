// The computer's goalkeeper at the +x end: the user's keeper's scheme with quicker reflexes (he
// catches within 2.5 units with no wait), shorter dives, a shot test within 5 units, and a pause
// during the user's corner and any throw-in. Hands over to OpponentGolieKick. Callbacks: Start,
// Update. Reads isTimeActive, PlayerGotCornerKick and the throw-in flags; clears IsGameReady.
#pragma once

#include "setpieces/keeper_guard.h"

namespace tl {

class OpponentGolie : public KeeperGuard {
 public:
  OpponentGolie();

  // How far he reacts, dives and reaches follows the match's difficulty.
  void Start() override;

 protected:
  void HandOverToKick() override;
};

}  // namespace tl
