// What the two goal kicks share: the kick-out that runs on a keeper object in place of his guarding
// behaviour. Each frame (Update) while the clock runs: puts the ball on the spot and the keeper 3
// units behind it, plays "saque_esquina", runs up, kicks at half way and hands back to guarding;
// StartPlay (1 s after the kick) makes play live. Reads isTimeActive; sets IsGameReady.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class KeeperKick : public Behaviour {
 public:
  bool kickTheBall = false;    // set up, the kick-out is running
  bool ballKicked = false;     // the ball has gone in this kick-out
  Vector3 ballPosition{0.0f};  // the goal-kick spot, set at the start
  Ref<GameObject> FootBall;
  Ref<BallScript> ballScript;

  void Start() override;
  void Update() override;
  // Play is live again; run by name 1 s after the kick.
  void StartPlay();

 protected:
  KeeperKick(float spotX, float keeperYaw, float finishAt);
  // The kick-out is over: back to the guarding behaviour, in this end's order.
  virtual void HandBack() = 0;

 private:
  void SetUp();
  void Kick();

  float spotX_;      // x of the goal-kick spot
  float keeperYaw_;  // degrees, facing up the pitch from behind the spot
  float finishAt_;   // normalised time of the clip at which the kick-out ends
};

}  // namespace tl
