// The goal-miss volume at the user's end (-x): a ball in it gives the user's keeper a goal kick.
// Callbacks: Start, OnTriggerEnter. No match fields.
#pragma once

#include "setpieces/goal_miss_trigger.h"

namespace tl {

class PlayerGoalMissTrigger : public GoalMissTrigger {
 protected:
  void SwitchToKick(GameObject& keeper) override;
};

}  // namespace tl
