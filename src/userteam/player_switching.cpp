#include "userteam/player_switching.h"

#include <algorithm>
#include <limits>

#include "match/ball_script.h"
#include "match/match_stats.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/static_state.h"

namespace tl {

namespace {
// The user's goal, at the -x end: the point an assisted defender stands in front of.
const Vector3 kOwnGoal{-contract::kHalfLength, 0.0f, 0.0f};
// Weight of the way still to go to the ball against the distance off the line ball-goal: a
// defender on the line near the ball beats one on the line by the goal.
constexpr float kTowardsBallWeight = 0.25f;
// Units added for a player on the far side of the ball from our goal: he covers nothing, and is
// taken only when nobody stands goal-side.
constexpr float kNotBetweenPenalty = 20.0f;

// The best of `players` by `score` (smaller is better), leaving out `except`; the earlier wins a tie.
template <typename Score>
Transform* Best(const std::vector<Ref<Transform>>& players, const Transform* except, Score score) {
  Transform* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const Ref<Transform>& player : players) {
    Transform* p = player.get();
    if (p == nullptr || p == except) continue;
    const float s = score(p->position());
    if (s < bestScore) {
      best = p;
      bestScore = s;
    }
  }
  return best;
}

bool Contains(const std::vector<Ref<Transform>>& players, const Transform* t) {
  return std::any_of(players.begin(), players.end(), [&](const Ref<Transform>& p) { return p.get() == t; });
}
}  // namespace

Ref<Transform> PlayerSwitching::chosen_;
Ref<Transform> PlayerSwitching::next_;
float PlayerSwitching::chosenAt_ = 0.0f;
int64_t PlayerSwitching::frame_ = -1;
int PlayerSwitching::switchesByButton_ = 0;

struct PlayerSwitchingReset {
  static void Reset() {
    PlayerSwitching::chosen_ = nullptr;
    PlayerSwitching::next_ = nullptr;
    PlayerSwitching::chosenAt_ = 0.0f;
    PlayerSwitching::frame_ = -1;
    PlayerSwitching::switchesByButton_ = 0;
  }
};
static const StaticReset kReset([] { PlayerSwitchingReset::Reset(); });

float PlayerSwitching::Placement(const Vector3& player, const Vector3& ball) {
  // The nearest point to the player on the line from the ball to the goal's middle.
  const Vector3 line{kOwnGoal.x - ball.x, 0.0f, kOwnGoal.z - ball.z};
  const Vector3 off{player.x - ball.x, 0.0f, player.z - ball.z};
  const float length2 = Dot(line, line);
  const float t = length2 > 0.0f ? Dot(off, line) / length2 : 0.0f;
  if (t <= 0.0f) return Magnitude(off) + kNotBetweenPenalty;
  const Vector3 onLine = line * std::min(t, 1.0f);
  return Distance(off, onLine) + kTowardsBallWeight * Magnitude(onLine);
}

void PlayerSwitching::Update(const std::vector<Ref<Transform>>& players, const BallScript& ball,
                             Switching mode, float now, int64_t frame) {
  if (frame == frame_) return;
  frame_ = frame;
  const Vector3 at = ball.transform().position();
  auto toBall = [&](const Vector3& p) { return SqrDistance(p, at); };
  auto placed = [&](const Vector3& p) { return Placement(p, at); };

  Transform* owner = ball.ownerPlayer.get();
  const bool ours = owner != nullptr && Contains(players, owner);
  Team side = Team::User;
  const bool theirs =
      owner != nullptr && !ours && MatchStats::TeamOf(*owner, &side) && side == Team::Computer;

  Transform* current = chosen_.get();
  if (current != nullptr && !Contains(players, current)) current = nullptr;  // a player of another scene
  if (ours) {
    // Winning the ball hands control to the winner in every mode.
    if (current != owner) chosenAt_ = now;
    current = owner;
  } else if (mode == Switching::Nearest) {
    current = Best(players, nullptr, toBall);
  } else if (mode == Switching::Assisted) {
    Transform* wanted = theirs ? Best(players, nullptr, placed) : Best(players, nullptr, toBall);
    if (current == nullptr || (wanted != current && now - chosenAt_ >= kHoldSeconds)) {
      current = wanted;
      chosenAt_ = now;
    }
  } else if (current == nullptr) {
    // Manual: the first choice of a half is the nearest player; after that only the ball or SWITCH.
    current = Best(players, nullptr, toBall);
    chosenAt_ = now;
  }
  chosen_ = current;
  next_ = (mode == Switching::Assisted && theirs) ? Best(players, current, placed)
                                                  : Best(players, current, toBall);
}

void PlayerSwitching::SwitchToNext(float now) {
  Transform* next = next_.get();
  if (next == nullptr) return;
  next_ = chosen_;
  chosen_ = next;
  chosenAt_ = now;
  ++switchesByButton_;
}

}  // namespace tl
