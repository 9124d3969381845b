#include "setpieces/player_golie_kick.h"

#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "setpieces/player_golie.h"

namespace tl {

namespace {
constexpr float kSpotX = -contract::kGoalKickSpotX;  // the user's goal-kick spot
constexpr float kKeeperYaw = 90.0f;                  // degrees: facing +x, up the pitch
constexpr float kFinishAt = 0.7f;                    // normalised time of the kick clip
}  // namespace

PlayerGolieKick::PlayerGolieKick() : KeeperKick(kSpotX, kKeeperYaw, kFinishAt) {}

void PlayerGolieKick::HandBack() {
  // The keeper's PlayerGolie, or the pg variant standing in for it.
  if (PlayerGolie* guard = gameObject().GetComponent<PlayerGolie>()) guard->SetEnabled(true);
  SetEnabled(false);
}

}  // namespace tl
