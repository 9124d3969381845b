// The user's flag on the HUD: its own screen image shows GameManager::playerTeamFlag, read once when it
// starts (the flags do not change during a half). Callbacks: Start.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class flag1script : public Behaviour {
 public:
  void Start() override;
};

}  // namespace tl
