// The computer's kick-off: on the striker who takes it. Every step (FixedUpdate) it keeps the
// striker's home on the kick-off spot or the standby spot by who kicks off; when the computer kicks
// off and he has reached his spot it makes him pass 1 s later and play goes live, once per scene.
// Callbacks: Start, FixedUpdate; strtGme by name. Reads PlayerPosition::PlayerTurn; sets
// isTimeActive and IsGameReady.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tl {

class AI_Striker;

class OpponentPosition : public Behaviour {
 public:
  OpponentPosition();

 private:
  bool initialpass = false;  // the computer's kick-off was started in this scene

 public:
  // The striker who kicks off (he carries the AI_Striker that is driven); where he stands at the
  // start is his home while the user has the kick-off.
  Ref<Transform> InitialPositonTransform;
  Ref<Transform> SecondaryPositonTransform;  // his kick-off spot for the computer's kick-off

 private:
  Vector3 InitialPosition{0.0f};
  Vector3 SecondaryPosition{0.0f};
  Ref<AI_Striker> playerScript;

 public:
  // The striker's kick-off pass, then the clock runs and play is live. Run by name.
  void strtGme();
  bool kickOffStarted() const { return initialpass; }

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace tl
