// The match's numbers, per side: shots and what became of them, passes tried and completed, the
// share of live play each side owned the ball, and the restarts each side took. The players, the
// set-piece takers and the keepers tell the recorder of each kick as they make it; the recorder, on
// the ball, follows the kick until its outcome is known: a team-mate takes the ball (a completed
// pass), the other side's keeper takes it or it met his body (a save), an outfield body stopped it
// (a block), a goal, or play stopped. The record lasts the whole match (the match scene is loaded
// again for its second half) and starts afresh with each match's first half.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class BallScript;
class Transform;

enum class Team { User = 0, Computer = 1 };

enum class KickKind {
  Pass,     // a pass in open play
  Shot,     // a shot, or, from far out, a clearance
  ThrowIn,  // the restarts: counted as taken, not as passes
  Corner,
  GoalKick,  // a keeper's kick from the spot: a goal kick, or a kick-out when he held the ball
};

struct TeamStats {
  int goals = 0;
  int shots = 0;
  int onTarget = 0;  // goals and saves
  int saved = 0;     // taken by the other side's keeper, or stopped by his body
  int blocked = 0;   // stopped by an outfield player's body
  int clearances = 0;
  int passes = 0;
  int passesCompleted = 0;
  int throwIns = 0;
  int corners = 0;
  int goalKicks = 0;               // the ball went out over the end line
  int kickOuts = 0;                // the keeper had it in his hands
  int tacklesWon = 0;              // the ball taken from a player of the other side at his feet
  float possessionSeconds = 0.0f;  // live play with the ball at one of this side's players
};

struct MatchStatsRecord {
  std::array<TeamStats, 2> sides;
  TeamStats& of(Team side) { return sides[static_cast<size_t>(side)]; }
  const TeamStats& of(Team side) const { return sides[static_cast<size_t>(side)]; }
  // This side's share of the time either side owned the ball, 0 to 1; a half each when neither did.
  float PossessionShare(Team side) const;
};

// A kick's own kind of shot only counts as a shot this near the goal it goes at (units from the
// middle of the goal line); from further out it is a clearance.
inline constexpr float kShotRange = 35.0f;
// A shot is followed for this long at most (seconds of live play); after that it missed, unless a
// body stopped it on the way.
inline constexpr float kShotFollowSeconds = 4.0f;

class MatchStats final : public Behaviour {
 public:
  // The record of the match under way, or of the last one played.
  static const MatchStatsRecord& record();
  // A kick as the kicker makes it. For open-play kinds (Pass, Shot) it counts only when someone
  // owned the ball until this kick: a routine that kicks again a ball already gone is not a kick.
  // Nothing is recorded while no recorder is in the scene.
  static void Kicked(KickKind kind, const Transform& kicker, const BallScript& ball);
  // The ball has just been taken by `to` from `from`, who had it: a tackle, won for the tackler's
  // side when `from` plays for the other one.
  static void Tackled(const Transform& from, const Transform& to);
  // The side a figure (or a part or hand of his) plays for; none for anything else.
  static bool TeamOf(const Transform& figure, Team* side, bool* keeper = nullptr);
  // Lines for a match report, one per side: "user: goals 3, shots 9, ...".
  static std::vector<std::string> ReportLines();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  void LateUpdate() override;
  void OnKick(KickKind kind, Team side, const Transform& kicker, const Vector3& from);
  void ResolveShot(bool goal);
  void ResolvePass(bool completed);

  struct Pending {
    bool active = false;
    KickKind kind = KickKind::Pass;
    Team side = Team::User;
    Ref<Transform> kicker;
    float followed = 0.0f;  // seconds of live play since the kick
    bool keeperTouched = false;
    bool bodyTouched = false;
  };
  Pending pending_;
  Ref<BallScript> ball_;
  int goals_[2] = {0, 0};
  bool keeperHeldLast_ = false;  // since the last kick, the last owner was a keeper
};

// [SECTION] The sheet of numbers shown
// What the full-time panel and the cup's totals show, a row per statistic and a number per side,
// in the order they stand on the screen. Possession is kept as milliseconds of owning the ball, so
// matches add up; the rows show it as each side's share.
enum class StatRow {
  Possession,
  Shots,
  OnTarget,
  Saves,  // made by this side's keeper: the other side's shots he saved
  Passes,
  PassesCompleted,
  TacklesWon,
  Corners,
  ThrowIns,
  GoalKicks,
};
inline constexpr int kStatRows = 10;
// The rows' titles on the screen, in order.
const char* StatTitle(StatRow row);

struct StatsSheet {
  std::array<std::array<int, 2>, kStatRows> values{};

  int& at(StatRow row, Team side) { return values[static_cast<size_t>(row)][static_cast<size_t>(side)]; }
  int at(StatRow row, Team side) const { return values[static_cast<size_t>(row)][static_cast<size_t>(side)]; }
  // This side's part of the pair, 0 to 1; 0 for both sides when both are 0.
  float Share(StatRow row, Team side) const;
  // What the row shows for the side: "55%" for possession (the two always make 100%), the count
  // otherwise.
  std::string Shown(StatRow row, Team side) const;
  StatsSheet& operator+=(const StatsSheet& other);
  bool operator==(const StatsSheet&) const = default;

  // The sheet of a match's record.
  static StatsSheet Of(const MatchStatsRecord& record);
  // One line of text for the store: "possession 61234 40873, shots 9 4, ...", the rows in order.
  std::string Encode() const;
  // The sheet a stored line holds; none when the line is not one Encode wrote (a row missing or
  // out of order, a number that is not a count, more on target than shots, more passes completed
  // than tried).
  static std::optional<StatsSheet> Decode(const std::string& line);
};

}  // namespace tl
