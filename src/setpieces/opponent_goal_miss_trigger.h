// The goal-miss volume at the computer's end (+x): a ball in it gives the computer's keeper a goal
// kick. Callbacks: Start, OnTriggerEnter. No match fields.
#pragma once

#include "setpieces/goal_miss_trigger.h"

namespace tl {

class OpponentGoalMissTrigger : public GoalMissTrigger {
 protected:
  void SwitchToKick(GameObject& keeper) override;
};

}  // namespace tl
