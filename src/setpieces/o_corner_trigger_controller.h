// The trigger volume along the computer's end line (+x). When the ball crosses it, a ball the
// user's team touched last gives the computer's keeper a goal kick (OpponentGolie off,
// OpponentGolieKick on, PlayerMissedGoal); any other gives the user a corner (PlayerGotCornerKick).
// Either way the ball stops on the corner spot, written to foulPosition. Callbacks: Start,
// OnTriggerEnter.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class OCornerTriggerController : public Behaviour {
 public:
  Ref<BallScript> ballScript;  // found on "TheSoccerBall" when the behaviour starts
  Ref<GameObject> Golie;       // the computer's keeper, with OpponentGolie and OpponentGolieKick

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tl
