/*
 * Builds a PlayerGolie from the KeeperRules defaults with three rules changed, and supplies its
 * own switch to the goal kick.
 */
#include "setpieces/pg.h"

#include "platform/game_object.h"
#include "setpieces/player_golie_kick.h"

namespace tl {

namespace {
KeeperRules PgRules() {
  KeeperRules rules;
  rules.shotNeedsKick = false;
  rules.dives[0] = false;  // no low dive to his left
  rules.areaWaitsForClock = false;
  return rules;
}
}  // namespace

pg::pg() : PlayerGolie(PgRules()) {}

void pg::HandOverToKick() {
  // This class is itself a PlayerGolie, so the lookup can return this very object.
  if (PlayerGolie* guard = gameObject().GetComponent<PlayerGolie>()) guard->SetEnabled(false);
  if (PlayerGolieKick* kick = gameObject().GetComponent<PlayerGolieKick>()) kick->SetEnabled(true);
}

void pg::ClearPickUpFlags() {
  playStandAnimation = false;
  anim = false;
}

}  // namespace tl
