/*
 * Fits the shared keeper guard to the computer's end. The constructor gives the base a fixed set
 * of rules, Start overwrites those that follow the difficulty before the base starts, and
 * HandOverToKick swaps this behaviour for the goal kick on the same object.
 */
#include "setpieces/opponent_golie.h"

#include "match/computer_play.h"
#include "platform/game_object.h"
#include "setpieces/opponent_golie_kick.h"

namespace tl {

namespace {
KeeperRules OpponentRules() {
  KeeperRules rules;
  rules.goalSide = 1.0f;
  rules.sideSign = -1.0f;  // he faces -x: a ball at larger z is on his right
  rules.idleDuringSetPieces = true;
  rules.shotDistance = 5.0f;                              // units
  for (float& offset : rules.diveOffsets) offset = 0.2f;  // units
  const float speeds[4] = {-2.0f, -2.0f, 2.0f, 2.0f};     // units per second
  for (int i = 0; i < 4; ++i) rules.diveSpeeds[i] = speeds[i];
  rules.shotCatchReach = 2.5f;  // units
  rules.shotCatchWaitsForHold = false;
  rules.areaLine = 43.0f;
  rules.idleWhileClockStopped = true;
  rules.comeOutWithinPosts = false;
  rules.frontalSaveOnlyWhenClose = false;
  rules.frontalCatchWaitsForHold = false;
  rules.logsFrontalCatch = false;
  rules.pickUpLine = 43.0f;
  rules.guardLine = 34.0f;
  return rules;
}
}  // namespace

OpponentGolie::OpponentGolie() : KeeperGuard(OpponentRules()) {}

void OpponentGolie::Start() {
  const ComputerPlay& play = CurrentComputerPlay();
  KeeperRules& r = rules();
  r.shotDistance = play.keeperShotDistance;
  r.shotCatchReach = play.keeperCatchReach;
  r.frontalCatchReach = play.keeperCatchReach;
  // Only the size changes; the sign, which sets the way he dives, is kept. With keeperDiveSpeed 3,
  // the speeds -2, -2, 2, 2 become -3, -3, 3, 3.
  for (float& speed : r.diveSpeeds) speed = speed < 0.0f ? -play.keeperDiveSpeed : play.keeperDiveSpeed;
  // Comes last so that the base starts with the match's values already in the rules.
  KeeperGuard::Start();
}

void OpponentGolie::HandOverToKick() {
  SetEnabled(false);
  if (OpponentGolieKick* kick = gameObject().GetComponent<OpponentGolieKick>()) kick->SetEnabled(true);
}

}  // namespace tl
