/*
 * Swaps the keeper from guarding to his goal kick by their enabled flags; a behaviour he lacks is
 * passed over.
 */
#include "setpieces/player_goal_miss_trigger.h"

#include "platform/game_object.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"

namespace tl {

void PlayerGoalMissTrigger::SwitchToKick(GameObject& keeper) {
  if (PlayerGolie* guard = keeper.GetComponent<PlayerGolie>()) guard->SetEnabled(false);
  if (PlayerGolieKick* kick = keeper.GetComponent<PlayerGolieKick>()) kick->SetEnabled(true);
}

}  // namespace tl
