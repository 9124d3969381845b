#include "match/match_stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {

namespace {

namespace tags = contract::tags;

MatchStatsRecord sRecord;
MatchStats* sActive = nullptr;

const StaticReset kReset([] {
  sRecord = MatchStatsRecord{};
  sActive = nullptr;
});

Team Other(Team side) {
  return side == Team::User ? Team::Computer : Team::User;
}

// The middle of the goal a side shoots at: the user's team attacks the goal at +x.
Vector3 GoalOf(Team attacking) {
  return {attacking == Team::User ? contract::kHalfLength : -contract::kHalfLength, 0.0f, 0.0f};
}

bool Is(const std::string& tag, const char* name) {
  return tag == name;
}

}  // namespace

float MatchStatsRecord::PossessionShare(Team side) const {
  const float mine = of(side).possessionSeconds;
  const float total = mine + of(Other(side)).possessionSeconds;
  return total > 0.0f ? mine / total : 0.5f;
}

const MatchStatsRecord& MatchStats::record() {
  return sRecord;
}

bool MatchStats::TeamOf(const Transform& figure, Team* side, bool* keeper) {
  for (const Transform* t = &figure; t != nullptr; t = t->parent()) {
    const std::string& tag = t->gameObject().tag();
    const bool userKeeper = Is(tag, tags::kUserKeeper), computerKeeper = Is(tag, tags::kComputerKeeper);
    bool computer = computerKeeper || Is(tag, tags::kComputerPlayer);
    for (const char* role : tags::kComputerRoles) computer = computer || Is(tag, role);
    if (!(computer || userKeeper || Is(tag, tags::kUserPlayer))) continue;
    if (side) *side = computer ? Team::Computer : Team::User;
    if (keeper) *keeper = userKeeper || computerKeeper;
    return true;
  }
  return false;
}

void MatchStats::Kicked(KickKind kind, const Transform& kicker, const BallScript& ball) {
  if (sActive == nullptr) return;
  const bool openPlay = kind == KickKind::Pass || kind == KickKind::Shot;
  if (openPlay && !ball.ownerPlayer) return;
  Team side = Team::User;
  if (!TeamOf(kicker, &side)) return;
  sActive->OnKick(kind, side, kicker, ball.transform().position());
}

std::vector<std::string> MatchStats::ReportLines() {
  std::vector<std::string> lines;
  for (Team side : {Team::User, Team::Computer}) {
    const TeamStats& s = sRecord.of(side);
    char line[320];
    std::snprintf(line, sizeof line,
                  "report: %s: goals %d, shots %d, on target %d, saved %d, blocked %d, passes %d/%d, "
                  "possession %d%%, throw-ins %d, corners %d, goal kicks %d, kick-outs %d, clearances %d",
                  side == Team::User ? "user" : "computer", s.goals, s.shots, s.onTarget, s.saved, s.blocked,
                  s.passesCompleted, s.passes,
                  static_cast<int>(std::lround(sRecord.PossessionShare(side) * 100.0f)), s.throwIns,
                  s.corners, s.goalKicks, s.kickOuts, s.clearances);
    lines.emplace_back(line);
  }
  return lines;
}

// [SECTION] The recorder on the ball

void MatchStats::Awake() {
  sActive = this;
  ball_ = gameObject().GetComponent<BallScript>();
  const GameManager& match = GameManager::SharedObject();
  // The first half's scene starts a new match; the second half's carries on with it.
  if (match.IsFirstHalf) sRecord = MatchStatsRecord{};
}

void MatchStats::Start() {
  // After every Awake of the scene: the director sets a new match's score to 0-0 in his.
  const GameManager& match = GameManager::SharedObject();
  goals_[0] = match.playerTeamGoals;
  goals_[1] = match.opponentTeamGoals;
  // A goal counted as the first half ended, after its scene last looked, counts all the same.
  sRecord.sides[0].goals = goals_[0];
  sRecord.sides[1].goals = goals_[1];
}

void MatchStats::OnDestroy() {
  if (sActive == this) sActive = nullptr;
}

void MatchStats::OnKick(KickKind kind, Team side, const Transform& kicker, const Vector3& from) {
  TeamStats& s = sRecord.of(side);
  const bool keeperHeld = keeperHeldLast_;
  keeperHeldLast_ = false;
  // A new kick ends what the last one was doing: a pass that never found anyone, a shot played on.
  if (pending_.active) {
    if (pending_.kind == KickKind::Shot)
      ResolveShot(false);
    else
      ResolvePass(false);
  }
  switch (kind) {
    case KickKind::ThrowIn:
      ++s.throwIns;
      return;
    case KickKind::Corner:
      ++s.corners;
      return;
    case KickKind::GoalKick:
      ++(keeperHeld ? s.kickOuts : s.goalKicks);
      return;
    case KickKind::Pass:
      ++s.passes;
      break;
    case KickKind::Shot:
      if (glm::length(Vector2(from.x, from.z) - Vector2(GoalOf(side).x, 0.0f)) > kShotRange) {
        ++s.clearances;
        return;
      }
      ++s.shots;
      break;
  }
  pending_ = Pending{};
  pending_.active = true;
  pending_.kind = kind;
  pending_.side = side;
  pending_.kicker = const_cast<Transform*>(&kicker);
}

void MatchStats::ResolveShot(bool goal) {
  TeamStats& s = sRecord.of(pending_.side);
  if (goal) {
    ++s.onTarget;
  } else if (pending_.keeperTouched) {
    ++s.onTarget;
    ++s.saved;
  } else if (pending_.bodyTouched) {
    ++s.blocked;
  }
  pending_.active = false;
}

void MatchStats::ResolvePass(bool completed) {
  if (completed) ++sRecord.of(pending_.side).passesCompleted;
  pending_.active = false;
}

void MatchStats::OnCollisionEnter(Collision& collision) {
  if (!pending_.active || pending_.kind != KickKind::Shot || collision.gameObject == nullptr) return;
  Team side = Team::User;
  bool keeper = false;
  if (!TeamOf(collision.gameObject->transform(), &side, &keeper)) return;
  if (keeper && side != pending_.side)
    pending_.keeperTouched = true;
  else if (!keeper)
    pending_.bodyTouched = true;
}

void MatchStats::LateUpdate() {
  GameManager& match = GameManager::SharedObject();
  const BallScript* ball = ball_.get();

  // Goals, whoever scored them; a goal ends the shot that made it.
  const int goals[2] = {match.playerTeamGoals, match.opponentTeamGoals};
  for (int i = 0; i < 2; ++i) {
    if (goals[i] <= goals_[i]) continue;
    goals_[i] = goals[i];
    sRecord.sides[i].goals = goals[i];
    if (pending_.active && pending_.kind == KickKind::Shot)
      ResolveShot(static_cast<int>(pending_.side) == i);
    else if (pending_.active)
      ResolvePass(false);
  }

  // Possession: live play with the ball at someone's feet or in a keeper's hands.
  Transform* owner = ball != nullptr ? ball->ownerPlayer.get() : nullptr;
  Team ownerSide = Team::User;
  bool ownerKeeper = false;
  const bool owned = owner != nullptr && TeamOf(*owner, &ownerSide, &ownerKeeper);
  if (owned) keeperHeldLast_ = ownerKeeper;
  if (owned && match.isTimeActive && (match.IsGameReady || ownerKeeper))
    sRecord.of(ownerSide).possessionSeconds += time().deltaTime;

  if (!pending_.active) return;
  if (owned) {
    // Someone has the ball: a team-mate completes a pass; the passer himself did not pass at all.
    if (pending_.kind == KickKind::Pass) {
      ResolvePass(ownerSide == pending_.side && owner != pending_.kicker.get());
    } else {
      if (ownerKeeper && ownerSide != pending_.side) pending_.keeperTouched = true;
      ResolveShot(false);
    }
    return;
  }
  // Out of play ends the kick. Play also stops for a goal, which the match counts only once the
  // roar is over: the kick waits for it, and a shot's time runs only while play is live.
  if (match.IsGameReady) pending_.followed += time().deltaTime;
  const bool followedLongEnough = pending_.kind == KickKind::Shot && pending_.followed > kShotFollowSeconds;
  if (SetPiecePending(match) || followedLongEnough) {
    if (pending_.kind == KickKind::Shot)
      ResolveShot(false);
    else
      ResolvePass(false);
  }
}

}  // namespace tl
