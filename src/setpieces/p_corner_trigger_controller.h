// The trigger volume along the user's end line (-x). When the ball crosses it, a ball the user's
// team touched last gives the computer a corner (OpponentGotCornerKick); any other gives the user's
// keeper a goal kick (PlayerGolie off, PlayerGolieKick on, OpponentMissedGoal). Either way the ball
// stops on the corner spot, written to foulPosition. Callbacks: Start, OnTriggerEnter.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class PCornerTriggerController : public Behaviour {
 public:
  Ref<BallScript> ballScript;  // found on "TheSoccerBall" when the behaviour starts
  Ref<GameObject> Golie;       // the user's keeper, with PlayerGolie and PlayerGolieKick

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tl
