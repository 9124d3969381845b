// The trigger volume along a touch line. When the ball crosses it while no throw-in is pending,
// the side that did not touch it last gets the throw-in (PlayerMadeFoul: the computer throws;
// OpponentMadeFoul: the user throws) at foulPosition, and the ball loses its owner.
// Callbacks: Start, OnTriggerEnter.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;

class FoulTriggerController : public Behaviour {
 public:
  Ref<BallScript> ballScript;  // found on "TheSoccerBall" when the behaviour starts

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tl
