// The computer's team name on the HUD: its own screen image shows GameManager::opponentTeamTexture every
// frame, so a change of team shows at once. Callbacks: Update.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class tnscript : public Behaviour {
 public:
  void Update() override;
};

}  // namespace tl
