// What the two goal-miss volumes share: a ball entering one (whoever touched it last) stops dead
// and the keeper at that end is switched from guarding to his goal kick. No match flag is set and
// the ball's owner is left alone. Callbacks: Start, OnTriggerEnter.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class GameObject;

class GoalMissTrigger : public Behaviour {
 public:
  Ref<BallScript> ballScript;  // found at the start; the trigger itself does not need it
  Ref<GameObject> Golie;       // the keeper at this end, with his guarding and kick-out behaviours

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  GoalMissTrigger() = default;
  // Disables the keeper's guarding behaviour and enables his goal kick.
  virtual void SwitchToKick(GameObject& keeper) = 0;
};

}  // namespace tl
