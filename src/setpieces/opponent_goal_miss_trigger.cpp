/*
 * Swaps the computer's keeper from guarding to his goal kick, guard off before kick on; a
 * behaviour the keeper lacks is skipped.
 */
#include "setpieces/opponent_goal_miss_trigger.h"

#include "platform/game_object.h"
#include "setpieces/opponent_golie.h"
#include "setpieces/opponent_golie_kick.h"

namespace tl {

void OpponentGoalMissTrigger::SwitchToKick(GameObject& keeper) {
  if (OpponentGolie* guard = keeper.GetComponent<OpponentGolie>()) guard->SetEnabled(false);
  if (OpponentGolieKick* kick = keeper.GetComponent<OpponentGolieKick>()) kick->SetEnabled(true);
}

}  // namespace tl
