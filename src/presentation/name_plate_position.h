// Keeps a team's name plate under its flag: the teams change ends at half time and their flags and
// goals swap sides of the score board (scoreFieldFlagePosition and its twin), so the plate's
// viewport x moves with them (y and z stay). Callbacks: Update. Reads GameManager::IsFirstHalf.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class NamePlatePosition : public Behaviour {
 public:
  float firstHalfX = 0.0f;   // viewport x in the first half; set in the scene
  float secondHalfX = 0.0f;  // viewport x in the second half; set in the scene

  void Update() override;
};

}  // namespace tl
