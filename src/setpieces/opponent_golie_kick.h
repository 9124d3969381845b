// The computer's keeper's goal kick from (48, 0.15773, 0), taken facing -x; it ends at 0.6 of the
// clip by disabling itself and then enabling OpponentGolie. Disabled during play. Callbacks: Start,
// Update; StartPlay by name. Reads isTimeActive; sets IsGameReady.
#pragma once

#include "setpieces/keeper_kick.h"

namespace tl {

class OpponentGolieKick : public KeeperKick {
 public:
  OpponentGolieKick();

 protected:
  void HandBack() override;
};

}  // namespace tl
