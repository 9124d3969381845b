// A test of a turret that follows its target: the object stands over `positionPlayer` (its x and z,
// keeping its own height) and turns `model` smoothly towards `player`. When it starts without a
// `player` it takes the object named "TankTarget". Not part of any screen's flow. Callbacks: Start,
// Update.
#pragma once

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace tl {

class pointTheTargetForTank : public Behaviour {
 public:
  static constexpr const char* kTargetName = "TankTarget";
  static constexpr float kTurnRate = 30.0f;  // slerp fraction per second of game time

  Ref<GameObject> model;           // what turns
  Ref<GameObject> player;          // what it turns towards
  Ref<GameObject> positionPlayer;  // what it stands over

  void Start() override;
  void Update() override;
};

}  // namespace tl
