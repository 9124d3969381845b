/*
 * Guards with the default KeeperRules and, on hand-over, switches itself off even when the keeper
 * has no PlayerGolieKick.
 */
#include "setpieces/player_golie.h"

#include "platform/game_object.h"
#include "setpieces/player_golie_kick.h"

namespace tl {

PlayerGolie::PlayerGolie() : KeeperGuard(KeeperRules{}) {}

void PlayerGolie::HandOverToKick() {
  SetEnabled(false);
  if (PlayerGolieKick* kick = gameObject().GetComponent<PlayerGolieKick>()) kick->SetEnabled(true);
}

}  // namespace tl
