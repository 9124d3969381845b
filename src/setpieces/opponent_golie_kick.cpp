#include "setpieces/opponent_golie_kick.h"

#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "setpieces/opponent_golie.h"

namespace tl {

namespace {
constexpr float kSpotX = contract::kGoalKickSpotX;  // the computer's goal-kick spot
constexpr float kKeeperYaw = -90.0f;                // degrees: facing -x, up the pitch
constexpr float kFinishAt = 0.6f;                   // normalised time of the kick clip
}  // namespace

OpponentGolieKick::OpponentGolieKick() : KeeperKick(kSpotX, kKeeperYaw, kFinishAt) {}

void OpponentGolieKick::HandBack() {
  SetEnabled(false);
  if (OpponentGolie* guard = gameObject().GetComponent<OpponentGolie>()) guard->SetEnabled(true);
}

}  // namespace tl
