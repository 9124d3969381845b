// The match's numbers in the game's own match scene: each kick counted once and followed to what
// became of it, through the ball's own possession and the real bodies of the players and keepers.
#include "match/match_stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "content/figure_bodies.h"
#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "setpieces/keeper_guard.h"

namespace tl {
namespace {

namespace tags = contract::tags;

class StatsInMatch : public ::testing::Test {
 public:
  StatsInMatch() {
    StaticState::ResetAll();
    runner_ = std::make_unique<HeadlessRunner>();
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->Step();
    runner_->StepSeconds(8.0f);  // the kick-off is over
    Live();
    // Everybody out of the way, on a line across the pitch in the user's half, and the ball far
    // from all of them.
    float z = -30.0f;
    for (const char* tag : {tags::kUserPlayer, tags::kStriker, tags::kMidfielder, tags::kDefender})
      for (GameObject* figure : scene().FindAllWithTag(tag)) {
        figure->transform().SetPosition({-25.0f, 0.0f, z});
        z += 5.0f;
      }
    ball_ = scene().FindWithTag(tags::kBall);
    ball_->transform().SetPosition({25.0f, 0.16f, -30.0f});
    Settle();
    start_ = MatchStats::record();
  }
  ~StatsInMatch() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }
  static GameManager& match() { return GameManager::SharedObject(); }
  static void Live() {
    match().IsGameReady = true;
    match().isTimeActive = true;
  }
  BallScript& ball() { return *ball_->GetComponent<BallScript>(); }
  Rigidbody& ballBody() { return *ball_->GetComponent<Rigidbody>(); }
  GameObject& Figure(const char* tag, size_t index = 0) { return *scene().FindAllWithTag(tag).at(index); }
  Transform& Hand(bool userKeeper) {
    GameObject& keeper = Figure(userKeeper ? tags::kUserKeeper : tags::kComputerKeeper);
    for (Transform* child : keeper.transform().children())
      if (child->gameObject().tag() == tags::kHand) return *child;
    return keeper.transform();
  }
  // The keeper has just caught the ball: he holds it in his hands for a while.
  void HoldInKeepersHands(bool userKeeper) {
    GameObject& keeper = Figure(userKeeper ? tags::kUserKeeper : tags::kComputerKeeper);
    keeper.GetComponent<KeeperGuard>()->timeSinceCaught = runner_->engine().time().time;
    ball().ownerPlayer = &Hand(userKeeper);
  }
  // The ball stops, free, with the possession timers run out.
  void Settle() {
    ball().ownerPlayer = nullptr;
    ballBody().SetVelocity(Vector3(0.0f));
    runner_->StepSeconds(2.5f);
  }
  // `kicker` has the ball at `at` and kicks it at `velocity`, telling the record as the game's
  // kickers do.
  void Kick(KickKind kind, GameObject& kicker, const Vector3& at, const Vector3& velocity = Vector3(0.0f)) {
    kicker.transform().SetPosition({at.x, 0.0f, at.z});
    ball_->transform().SetPosition(at);
    ball().ownerPlayer = &kicker.transform();
    MatchStats::Kicked(kind, kicker.transform(), ball());
    ball().SetFree();
    ball().isKicked = kind == KickKind::Shot;
    ballBody().SetVelocity(velocity);
    ballBody().SetAngularVelocity(Vector3(0.0f));
  }
  // What the record gained since the test began.
  TeamStats Gained(Team team) const {
    const TeamStats& now = MatchStats::record().of(team);
    const TeamStats& then = start_.of(team);
    TeamStats d = now;
    d.goals -= then.goals;
    d.shots -= then.shots;
    d.onTarget -= then.onTarget;
    d.saved -= then.saved;
    d.blocked -= then.blocked;
    d.clearances -= then.clearances;
    d.passes -= then.passes;
    d.passesCompleted -= then.passesCompleted;
    d.throwIns -= then.throwIns;
    d.corners -= then.corners;
    d.goalKicks -= then.goalKicks;
    d.kickOuts -= then.kickOuts;
    d.tacklesWon -= then.tacklesWon;
    return d;
  }

  std::unique_ptr<HeadlessRunner> runner_;
  GameObject* ball_ = nullptr;
  MatchStatsRecord start_;
};

// ---- passes and shots followed through the ball's own possession -------------------------------

struct Outcome {
  const char* name;
  std::function<void(StatsInMatch&)> play;
  // The kicking side's gains.
  int passes, completed, shots, onTarget, saved, clearances;
};

void PrintTo(const Outcome& c, std::ostream* os) {
  *os << c.name;
}

class StatsKicks : public StatsInMatch, public ::testing::WithParamInterface<Outcome> {};

TEST_P(StatsKicks, EachKickCountsOnceAndEndsAsTheBallSays) {
  const Outcome& c = GetParam();
  c.play(*this);
  const TeamStats user = Gained(Team::User);
  EXPECT_EQ(user.passes, c.passes);
  EXPECT_EQ(user.passesCompleted, c.completed);
  EXPECT_EQ(user.shots, c.shots);
  EXPECT_EQ(user.onTarget, c.onTarget);
  EXPECT_EQ(user.saved, c.saved);
  EXPECT_EQ(user.clearances, c.clearances);
  EXPECT_EQ(Gained(Team::Computer).passes, 0) << "the other side kicked nothing";
}

void PassThenOwner(StatsInMatch& t, const std::function<Transform*(StatsInMatch&)>& owner) {
  GameObject& passer = t.Figure(tags::kUserPlayer, 0);
  t.Kick(KickKind::Pass, passer, {20.0f, 0.16f, 10.0f}, {0.0f, 0.0f, 8.0f});
  t.runner_->StepSeconds(0.9f);  // before anybody may take it by the ball's own rule
  t.ball().ownerPlayer = owner(t);
  t.runner_->Step(2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatsKicks,
    ::testing::Values(
        Outcome{"a pass a team-mate takes",
                [](StatsInMatch& t) {
                  PassThenOwner(t,
                                [](StatsInMatch& s) { return &s.Figure(tags::kUserPlayer, 1).transform(); });
                },
                1, 1, 0, 0, 0, 0},
        Outcome{"a pass the other side takes",
                [](StatsInMatch& t) {
                  PassThenOwner(t, [](StatsInMatch& s) { return &s.Figure(tags::kMidfielder).transform(); });
                },
                1, 0, 0, 0, 0, 0},
        Outcome{"a pass the passer takes back",
                [](StatsInMatch& t) {
                  PassThenOwner(t,
                                [](StatsInMatch& s) { return &s.Figure(tags::kUserPlayer, 0).transform(); });
                },
                1, 0, 0, 0, 0, 0},
        Outcome{"a pass out of play",
                [](StatsInMatch& t) {
                  PassThenOwner(t, [](StatsInMatch&) { return nullptr; });
                  // The user's throw-in: the thrower takes the ball in his hands.
                  StatsInMatch::match().OpponentMadeFoul = true;
                  t.runner_->Step(2);
                  t.ball().ownerPlayer = &t.Figure(tags::kUserPlayer, 1).transform();
                  t.runner_->Step(2);
                },
                1, 0, 0, 0, 0, 0},
        Outcome{"a kick of a ball nobody owns is no kick",
                [](StatsInMatch& t) {
                  MatchStats::Kicked(KickKind::Pass, t.Figure(tags::kUserPlayer).transform(), t.ball());
                  MatchStats::Kicked(KickKind::Shot, t.Figure(tags::kUserPlayer).transform(), t.ball());
                  t.runner_->Step(2);
                },
                0, 0, 0, 0, 0, 0},
        Outcome{"a shot the keeper catches",
                [](StatsInMatch& t) {
                  t.Kick(KickKind::Shot, t.Figure(tags::kUserPlayer), {40.0f, 0.16f, 20.0f});
                  t.runner_->Step(3);
                  t.HoldInKeepersHands(false);
                  t.runner_->Step(2);
                },
                0, 0, 1, 1, 1, 0},
        Outcome{"a shot that touches the shooter's own keeper and goes out",
                [](StatsInMatch& t) {
                  t.Kick(KickKind::Shot, t.Figure(tags::kUserPlayer), {40.0f, 0.16f, 20.0f});
                  Collision touch;
                  touch.gameObject = &t.Figure(tags::kUserKeeper);
                  t.ball_->GetComponent<MatchStats>()->OnCollisionEnter(touch);
                  StatsInMatch::match().PlayerGotCornerKick = true;
                  t.runner_->Step(2);
                },
                0, 0, 1, 0, 0, 0},
        Outcome{"a shot a defender picks up",
                [](StatsInMatch& t) {
                  t.Kick(KickKind::Shot, t.Figure(tags::kUserPlayer), {40.0f, 0.16f, 20.0f});
                  t.runner_->Step(3);
                  t.ball().ownerPlayer = &t.Figure(tags::kDefender).transform();
                  t.runner_->Step(2);
                },
                0, 0, 1, 0, 0, 0},
        Outcome{"a far kick with a shot's power is a clearance",
                [](StatsInMatch& t) {
                  t.Kick(KickKind::Shot, t.Figure(tags::kUserPlayer), {10.0f, 0.16f, 20.0f});
                  t.runner_->Step(3);
                },
                0, 0, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return "Case" + std::to_string(info.index); });

TEST_F(StatsInMatch, AComputerKickThatStartsOnEveryFrameOfItsWindUpIsOneShot) {
  GameObject& striker = Figure(tags::kStriker);
  Kick(KickKind::Shot, striker, {-40.0f, 0.16f, 20.0f});
  for (int push = 0; push < 18; ++push) {
    MatchStats::Kicked(KickKind::Shot, striker.transform(), ball());  // the later routines find it free
    runner_->Step();
  }
  EXPECT_EQ(Gained(Team::Computer).shots, 1);
  EXPECT_EQ(Gained(Team::User).shots, 0);
}

TEST_F(StatsInMatch, RestartsCountForTheSideThatTakesThemAndAKeepersKickOutIsNoGoalKick) {
  Kick(KickKind::ThrowIn, Figure(tags::kMidfielder), {10.0f, 0.16f, 37.5f});
  Kick(KickKind::Corner, Figure(tags::kUserPlayer), {55.0f, 0.16f, 37.3f});
  // Over the end line: a goal kick (two of them). After a catch: a kick-out.
  Kick(KickKind::GoalKick, Figure(tags::kUserKeeper), {-48.0f, 0.16f, 0.0f});
  runner_->Step();
  Kick(KickKind::GoalKick, Figure(tags::kUserKeeper), {-48.0f, 0.16f, 0.0f});
  HoldInKeepersHands(true);
  runner_->Step();
  ball().ownerPlayer = nullptr;
  Kick(KickKind::GoalKick, Figure(tags::kUserKeeper), {-48.0f, 0.16f, 0.0f});
  runner_->Step();
  const TeamStats user = Gained(Team::User), computer = Gained(Team::Computer);
  EXPECT_EQ(computer.throwIns, 1);
  EXPECT_EQ(user.throwIns, 0);
  EXPECT_EQ(user.corners, 1);
  EXPECT_EQ(user.goalKicks, 2);
  EXPECT_EQ(user.kickOuts, 1);
  EXPECT_EQ(user.passes + computer.passes, 0) << "a restart is not a pass";
}

// ---- shots into the real bodies ----------------------------------------------------------------

struct BodyShot {
  const char* name;
  const char* in_the_way;  // the tag of the figure standing in the shot's path; "" for nobody
  int goals, onTarget, saved, blocked;
};

void PrintTo(const BodyShot& c, std::ostream* os) {
  *os << c.name;
}

class StatsBodyShot : public StatsInMatch, public ::testing::WithParamInterface<BodyShot> {};

TEST_P(StatsBodyShot, AShotIntoABodyIsASaveOrABlockAndOneThatGoesInIsOnTarget) {
  const BodyShot& c = GetParam();
  GameObject& keeper = Figure(tags::kComputerKeeper);
  keeper.transform().SetPosition({53.5f, 0.0f, 0.0f});
  keeper.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
  if (std::string(c.in_the_way) != tags::kComputerKeeper)
    for (const FigureBody::Piece& piece : keeper.GetComponent<FigureBody>()->pieces())
      piece.collider->enabled = false;
  if (std::string(c.in_the_way) == tags::kDefender) {
    GameObject& defender = Figure(tags::kDefender);
    defender.transform().SetPosition({50.0f, 0.0f, 0.0f});
    defender.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
  }
  runner_->Step();  // the bodies follow them
  Kick(KickKind::Shot, Figure(tags::kUserPlayer), {45.0f, 1.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
  runner_->StepSeconds(6.0f);  // a goal counts only once the roar is over
  const TeamStats user = Gained(Team::User);
  EXPECT_EQ(user.shots, 1);
  EXPECT_EQ(user.goals, c.goals);
  EXPECT_EQ(user.onTarget, c.onTarget);
  EXPECT_EQ(user.saved, c.saved);
  EXPECT_EQ(user.blocked, c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatsBodyShot,
    ::testing::Values(BodyShot{"into the keeper's body", tags::kComputerKeeper, 0, 1, 1, 0},
                      BodyShot{"into a defender's body", tags::kDefender, 0, 0, 0, 1},
                      BodyShot{"past everybody", "", 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<BodyShot>& info) { return "Case" + std::to_string(info.index); });

// ---- tackles ---------------------------------------------------------------------------------

struct StatsTackleCase {
  const char* name;
  const char* holder;  // the tag of who has the ball at his feet; "" for a free ball
  const char* taker;
  bool justReleased;  // the ball was released a moment ago: too soon to tackle
  int userWon, computerWon;
};

void PrintTo(const StatsTackleCase& c, std::ostream* os) {
  *os << c.name;
}

class StatsTackles : public StatsInMatch, public ::testing::WithParamInterface<StatsTackleCase> {};

TEST_P(StatsTackles, ATackleIsWonOnlyByTakingTheBallFromAPlayerOfTheOtherSide) {
  const StatsTackleCase& c = GetParam();
  if (c.justReleased) ball().SetFree();
  ball().ownerPlayer = std::string(c.holder).empty() ? nullptr : &Figure(c.holder).transform();
  Transform& taker = Figure(c.taker, std::string(c.holder) == c.taker ? 1 : 0).transform();
  ball().SetOwner(&taker);
  runner_->Step();
  EXPECT_EQ(Gained(Team::User).tacklesWon, c.userWon);
  EXPECT_EQ(Gained(Team::Computer).tacklesWon, c.computerWon);
}

INSTANTIATE_TEST_SUITE_P(Table, StatsTackles,
                         ::testing::Values(StatsTackleCase{"the user's player takes it from a midfielder",
                                                           tags::kMidfielder, tags::kUserPlayer, false, 1, 0},
                                           StatsTackleCase{"a striker takes it from the user's player",
                                                           tags::kUserPlayer, tags::kStriker, false, 0, 1},
                                           StatsTackleCase{"a defender takes it from his own striker",
                                                           tags::kStriker, tags::kDefender, false, 0, 0},
                                           StatsTackleCase{"one user's player takes it from another",
                                                           tags::kUserPlayer, tags::kUserPlayer, false, 0, 0},
                                           StatsTackleCase{"too soon after a release the ball stays",
                                                           tags::kMidfielder, tags::kUserPlayer, true, 0, 0},
                                           StatsTackleCase{"taking a free ball is no tackle", "",
                                                           tags::kUserPlayer, false, 0, 0}),
                         [](const ::testing::TestParamInfo<StatsTackleCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// ---- a whole scripted spell of play against every number the full-time panel shows -----------------

StatsSheet Since(const StatsSheet& now, const StatsSheet& then) {
  StatsSheet d;
  for (size_t row = 0; row < d.values.size(); ++row)
    for (size_t side = 0; side < 2; ++side)
      d.values[row][side] = now.values[row][side] - then.values[row][side];
  return d;
}

TEST_F(StatsInMatch, AScriptedSpellOfPlayGivesEveryNumberOfThePanel) {
  // The clock stands while the kicks and tackles are made, so no possession runs; it runs only
  // for the spell of possession at the end.
  match().isTimeActive = false;
  GameObject& passer = Figure(tags::kUserPlayer, 0);
  GameObject& mate = Figure(tags::kUserPlayer, 1);
  GameObject& midfielder = Figure(tags::kMidfielder);
  GameObject& striker = Figure(tags::kStriker);
  GameObject& defender = Figure(tags::kDefender);
  auto pass = [&](GameObject& from, GameObject* to) {
    Kick(KickKind::Pass, from, {20.0f, 0.16f, 10.0f}, {0.0f, 0.0f, 8.0f});
    runner_->StepSeconds(0.9f);
    ball().ownerPlayer = to != nullptr ? &to->transform() : nullptr;
    runner_->Step(2);
  };
  auto tackle = [&](GameObject& holder, GameObject& taker) {
    // The ball's wait after a tackle, with the ball far from everybody (and nobody's to kick on).
    ball().ownerPlayer = nullptr;
    ball_->transform().SetPosition({25.0f, 0.16f, -30.0f});
    ballBody().SetVelocity(Vector3(0.0f));
    runner_->StepSeconds(2.1f);
    ball().ownerPlayer = &holder.transform();
    ball().SetOwner(&taker.transform());
    runner_->Step();
  };

  // Tackles: the user wins two, the computer one.
  tackle(midfielder, passer);
  tackle(passer, striker);
  tackle(striker, mate);
  // Passes: the user's three, two completed; the computer's two, one completed.
  pass(passer, &mate);
  pass(mate, &passer);
  pass(passer, &midfielder);
  pass(midfielder, &striker);
  pass(striker, &mate);
  // Shots: the user's two, one caught by the computer's keeper and one a defender picks up; the
  // computer's one, which the user's player picks up. A far kick is a clearance, not a shot.
  Kick(KickKind::Shot, passer, {40.0f, 0.16f, 20.0f});
  runner_->Step(3);
  HoldInKeepersHands(false);
  runner_->Step(2);
  Kick(KickKind::Shot, passer, {42.0f, 0.16f, -20.0f});
  runner_->Step(3);
  ball().ownerPlayer = &defender.transform();
  runner_->Step(2);
  Kick(KickKind::Shot, striker, {-40.0f, 0.16f, 20.0f});
  runner_->Step(3);
  ball().ownerPlayer = &mate.transform();
  runner_->Step(2);
  Kick(KickKind::Shot, mate, {5.0f, 0.16f, 0.0f});
  runner_->Step(2);
  // Restarts.
  for (int i = 0; i < 2; ++i) Kick(KickKind::ThrowIn, passer, {10.0f, 0.16f, -37.5f});
  Kick(KickKind::ThrowIn, midfielder, {10.0f, 0.16f, 37.5f});
  Kick(KickKind::Corner, passer, {55.0f, 0.16f, 37.3f});
  for (int i = 0; i < 2; ++i) Kick(KickKind::Corner, striker, {-55.0f, 0.16f, 37.3f});
  for (int i = 0; i < 3; ++i) Kick(KickKind::GoalKick, Figure(tags::kUserKeeper), {-48.0f, 0.16f, 0.0f});
  Kick(KickKind::GoalKick, Figure(tags::kComputerKeeper), {48.0f, 0.16f, 0.0f});
  ball().SetFree();
  runner_->Step();
  const StatsSheet sheet = Since(StatsSheet::Of(MatchStats::record()), StatsSheet::Of(start_));
  // Possession: the user's players twice as long as the computer's.
  const StatsSheet before = StatsSheet::Of(MatchStats::record());
  Live();
  for (GameObject* owner : {&mate, &midfielder, &passer}) {
    for (int frame = 0; frame < 40; ++frame) {
      ball().ownerPlayer = &owner->transform();
      runner_->Step();
    }
  }
  ball().SetFree();
  const StatsSheet owned = Since(StatsSheet::Of(MatchStats::record()), before);

  struct Expected {
    StatRow row;
    int user, computer;
  };
  const Expected expected[] = {
      {StatRow::Shots, 2, 1},   {StatRow::OnTarget, 1, 0},        {StatRow::Saves, 0, 1},
      {StatRow::Passes, 3, 2},  {StatRow::PassesCompleted, 2, 1}, {StatRow::TacklesWon, 2, 1},
      {StatRow::Corners, 1, 2}, {StatRow::ThrowIns, 2, 1},        {StatRow::GoalKicks, 3, 1},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(sheet.at(e.row, Team::User), e.user) << StatTitle(e.row);
    EXPECT_EQ(sheet.at(e.row, Team::Computer), e.computer) << StatTitle(e.row);
  }
  EXPECT_EQ(sheet.at(StatRow::Possession, Team::User), 0) << "no possession while the clock stands";
  EXPECT_EQ(sheet.at(StatRow::Possession, Team::Computer), 0);
  EXPECT_EQ(owned.Shown(StatRow::Possession, Team::User), "67%");
  EXPECT_EQ(owned.Shown(StatRow::Possession, Team::Computer), "33%");
  EXPECT_NEAR(static_cast<float>(owned.at(StatRow::Possession, Team::User)), 80.0f / 60.0f * 1000.0f, 40.0f);
}

// ---- possession and the two halves -------------------------------------------------------------

TEST_F(StatsInMatch, PossessionIsTheShareOfLivePlayEachSideOwnedTheBall) {
  // The owner is given the ball again before every frame: a computer's player would kick it on.
  auto own = [&](GameObject& owner, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      ball().ownerPlayer = &owner.transform();
      runner_->Step();
    }
  };
  own(Figure(tags::kUserPlayer), 60);
  own(Figure(tags::kMidfielder), 30);
  // Stopped play owns nothing, but a keeper holding the ball does.
  match().IsGameReady = false;
  own(Figure(tags::kUserPlayer), 60);
  HoldInKeepersHands(false);
  runner_->Step(30);
  ball().ownerPlayer = nullptr;
  const float user =
      MatchStats::record().of(Team::User).possessionSeconds - start_.of(Team::User).possessionSeconds;
  const float computer =
      MatchStats::record().of(Team::Computer).possessionSeconds - start_.of(Team::Computer).possessionSeconds;
  EXPECT_NEAR(user, 1.0f, 0.05f);
  EXPECT_NEAR(computer, 1.0f, 0.05f);
}

// The next match of a cup starts with the last one's score still on the record until the director
// sets it to 0-0: the goals counted in the new match are its own, from the first.
TEST_F(StatsInMatch, ANewMatchCountsItsGoalsFromNoneWhateverTheLastMatchLeft) {
  match().playerTeamGoals = 11;
  match().opponentTeamGoals = 2;
  match().IsFirstHalf = true;
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  ASSERT_EQ(match().opponentTeamGoals, 0);
  match().opponentTeamGoals = 1;  // the computer's first goal of the new match
  runner_->Step();
  EXPECT_EQ(MatchStats::record().of(Team::Computer).goals, 1);
  EXPECT_EQ(MatchStats::record().of(Team::User).goals, 0);
}

TEST_F(StatsInMatch, TheRecordCarriesIntoTheSecondHalfAndANewMatchStartsAfresh) {
  Kick(KickKind::Corner, Figure(tags::kUserPlayer), {55.0f, 0.16f, 37.3f});
  runner_->Step();
  match().IsFirstHalf = false;
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  EXPECT_EQ(MatchStats::record().of(Team::User).corners, start_.of(Team::User).corners + 1);
  match().IsFirstHalf = true;
  runner_->engine().sceneManager().LoadNow("MatchScene");
  runner_->Step();
  EXPECT_EQ(MatchStats::record().of(Team::User).corners, 0);
}

}  // namespace
}  // namespace tl
