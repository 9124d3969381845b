// On the ball: eases the follow distance of the match camera ("Main Camera") with the ball's state,
// close in while the user's team carries it, further out for the computer's team and fast balls.
// Callbacks: Start, Update. Reads the ball's owner and speed; writes FollowCamera::distance.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;

class BallvelocityScript : public Behaviour {
 public:
  float camDistance = 30.0f;  // world units behind the ball
  Ref<BallScript> bscript;    // the ball's own BallScript

  void Start() override;
  void Update() override;
};

}  // namespace tl
