#include "match/match_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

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

void MatchStats::Tackled(const Transform& from, const Transform& to) {
  if (sActive == nullptr) return;
  Team loser = Team::User, winner = Team::User;
  if (!TeamOf(from, &loser) || !TeamOf(to, &winner) || loser == winner) return;
  ++sRecord.of(winner).tacklesWon;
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

// [SECTION] The sheet of numbers shown

namespace {
struct RowName {
  const char* title;  // on the screen
  const char* key;    // in the stored line
};
constexpr std::array<RowName, kStatRows> kRowNames = {{
    {"POSSESSION", "possession"},
    {"SHOTS", "shots"},
    {"ON TARGET", "on-target"},
    {"SAVES", "saves"},
    {"PASSES", "passes"},
    {"PASSES COMPLETED", "passes-completed"},
    {"TACKLES WON", "tackles-won"},
    {"CORNERS", "corners"},
    {"THROW-INS", "throw-ins"},
    {"GOAL KICKS", "goal-kicks"},
}};
// Far above any count of one cup, and the milliseconds of seven whole matches: a stored number
// beyond it is no statistic.
constexpr int kMostStored = 1'000'000'000;

bool ReadCount(std::string_view& text, int* value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  if (error != std::errc() || *value > kMostStored) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

bool Take(std::string_view& text, std::string_view expected) {
  if (text.substr(0, expected.size()) != expected) return false;
  text.remove_prefix(expected.size());
  return true;
}
}  // namespace

const char* StatTitle(StatRow row) {
  return kRowNames[static_cast<size_t>(row)].title;
}

float StatsSheet::Share(StatRow row, Team side) const {
  const int mine = at(row, side);
  const int total = mine + at(row, Other(side));
  return total > 0 ? static_cast<float>(mine) / static_cast<float>(total) : 0.0f;
}

std::string StatsSheet::Shown(StatRow row, Team side) const {
  if (row != StatRow::Possession) return std::to_string(at(row, side));
  // The user's share rounded, the computer's the rest: the pair always reads 100%.
  const int user = at(row, Team::User), total = user + at(row, Team::Computer);
  const int userPercent = total > 0 ? static_cast<int>((200LL * user + total) / (2LL * total)) : 50;
  return std::to_string(side == Team::User ? userPercent : 100 - userPercent) + "%";
}

StatsSheet& StatsSheet::operator+=(const StatsSheet& other) {
  for (size_t row = 0; row < values.size(); ++row)
    for (size_t side = 0; side < 2; ++side)
      values[row][side] = std::min(kMostStored, values[row][side] + other.values[row][side]);
  return *this;
}

StatsSheet StatsSheet::Of(const MatchStatsRecord& record) {
  StatsSheet sheet;
  for (Team side : {Team::User, Team::Computer}) {
    const TeamStats& s = record.of(side);
    sheet.at(StatRow::Possession, side) = static_cast<int>(
        std::lround(std::clamp(s.possessionSeconds * 1000.0f, 0.0f, static_cast<float>(kMostStored))));
    sheet.at(StatRow::Shots, side) = s.shots;
    sheet.at(StatRow::OnTarget, side) = s.onTarget;
    sheet.at(StatRow::Saves, side) = record.of(Other(side)).saved;
    sheet.at(StatRow::Passes, side) = s.passes;
    sheet.at(StatRow::PassesCompleted, side) = s.passesCompleted;
    sheet.at(StatRow::TacklesWon, side) = s.tacklesWon;
    sheet.at(StatRow::Corners, side) = s.corners;
    sheet.at(StatRow::ThrowIns, side) = s.throwIns;
    sheet.at(StatRow::GoalKicks, side) = s.goalKicks;
  }
  return sheet;
}

std::string StatsSheet::Encode() const {
  std::string line;
  for (size_t row = 0; row < values.size(); ++row) {
    if (row > 0) line += ", ";
    line += std::string(kRowNames[row].key) + " " + std::to_string(values[row][0]) + " " +
            std::to_string(values[row][1]);
  }
  return line;
}

std::optional<StatsSheet> StatsSheet::Decode(const std::string& line) {
  StatsSheet sheet;
  std::string_view text(line);
  for (size_t row = 0; row < sheet.values.size(); ++row) {
    if (row > 0 && !Take(text, ", ")) return std::nullopt;
    if (!Take(text, kRowNames[row].key) || !Take(text, " ") || !ReadCount(text, &sheet.values[row][0]) ||
        !Take(text, " ") || !ReadCount(text, &sheet.values[row][1]))
      return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  for (Team side : {Team::User, Team::Computer}) {
    if (sheet.at(StatRow::OnTarget, side) > sheet.at(StatRow::Shots, side)) return std::nullopt;
    if (sheet.at(StatRow::PassesCompleted, side) > sheet.at(StatRow::Passes, side)) return std::nullopt;
  }
  return sheet;
}

}  // namespace tl
