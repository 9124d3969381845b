// The user's keeper's goal kick from (-48, 0.15773, 0), taken facing +x; it ends at 0.7 of the
// clip by enabling PlayerGolie and then disabling itself. Disabled during play. Callbacks: Start,
// Update; StartPlay by name. Reads isTimeActive; sets IsGameReady.
#pragma once

#include "setpieces/keeper_kick.h"

namespace tl {

class PlayerGolieKick : public KeeperKick {
 public:
  PlayerGolieKick();

 protected:
  void HandBack() override;
};

}  // namespace tl
