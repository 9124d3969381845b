// Keeps the computer's flag on the side of the screen where that team's goal is: its element's viewport
// x changes when the teams change ends at half time (y and z stay). Callbacks: Update. Reads
// GameManager::IsFirstHalf.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class scorefieldFlagePosition2 : public Behaviour {
 public:
  static constexpr float kLeftX = 0.04f;   // viewport x of a flag on the left
  static constexpr float kRightX = 0.27f;  // viewport x of a flag on the right

  void Update() override;
};

}  // namespace tl
