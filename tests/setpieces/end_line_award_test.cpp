// The end lines: corner or goal kick by who touched the ball last, the corner spot, the stopped
// ball; and the touch lines: whose throw-in, its spot, one at a time.
#include <gtest/gtest.h>

#include <ostream>

#include "setpieces/opponent_golie.h"
#include "setpieces/opponent_golie_kick.h"
#include "setpieces/player_golie.h"
#include "setpieces/player_golie_kick.h"
#include "setpieces/set_piece_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// Drives the end-line and touch-line triggers through a match scene and reads the result from the
// shared match record. Most tests step the fixture once, put the ball past a line, write the last
// owner's tag and call OnTriggerEnter directly, so the checks see what the handler wrote with no
// physics step in between. One test lets a moving ball enter a real trigger volume instead. The
// award depends on two inputs, which line was crossed and the last owner's tag, and shows up as
// record flags, a restart position and changes to the ball.
enum class Outcome { UsersCorner, ComputersCorner, UsersGoalKick, ComputersGoalKick };

struct EndLineCase {
  const char* name;
  bool computersEnd;  // the ball crossed the +x end line
  // Written to the ball's lastOwnerTag before the crossing. In these cases "Player" counts as the
  // user's touch; the other tags, and the empty one, count against the computer.
  const char* lastTouch;
  Outcome outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EndLineCase for failures to show the case name instead of raw bytes.
void PrintTo(const EndLineCase& c, std::ostream* os) {
  *os << c.name;
}

class EndLineAwardTest : public ::testing::TestWithParam<EndLineCase> {};

TEST_P(EndLineAwardTest, WhoTouchedTheBallLastDecidesBetweenCornerAndGoalKick) {
  const EndLineCase& c = GetParam();
  for (const float z : {-20.0f, 0.0f, 20.0f}) {
    SCOPED_TRACE(z);
    SetPieceFixture team;
    GameObject& usersKeeper = team.scene().CreateObject("UsersKeeper");
    auto& usersGuard = usersKeeper.AddComponent<PlayerGolie>();
    auto& usersKick = usersKeeper.AddComponent<PlayerGolieKick>();
    // The kick starts disabled and the guard enabled, so a goal kick has to flip both before the
    // checks below can pass.
    usersKick.SetEnabled(false);
    GameObject& computersKeeper = team.scene().CreateObject("ComputersKeeper");
    auto& computersGuard = computersKeeper.AddComponent<OpponentGolie>();
    auto& computersKick = computersKeeper.AddComponent<OpponentGolieKick>();
    computersKick.SetEnabled(false);
    team.usersEndLine->Golie = &usersKeeper;
    team.computersEndLine->Golie = &computersKeeper;
    team.Step();
    // Spin and speed start non-zero; otherwise the checks for a stopped ball would pass without
    // the award doing anything.
    team.ballBody().SetVelocity({8.0f, 1.0f, 3.0f});
    team.ballBody().SetAngularVelocity({1.0f, 2.0f, 3.0f});
    team.ball().ownerPlayer = &team.match.mainCamera->transform();  // anything: the award takes it away

    // One unit beyond the corner spot's 55, so a ball left where it crossed fails the position
    // check.
    const float x = c.computersEnd ? 56.0f : -56.0f;
    team.ballTransform().SetPosition({x, 0.16f, z});
    team.ball().lastOwnerTag = c.lastTouch;
    Behaviour& trigger =
        c.computersEnd ? static_cast<Behaviour&>(*team.computersEndLine) : *team.usersEndLine;
    trigger.OnTriggerEnter(*team.match.ball->GetComponent<Collider>());

    const GameManager& record = team.record();
    // Each flag is compared with the one outcome it belongs to, so a second flag set by mistake
    // fails too. The goal-kick flags name the side that missed: OpponentMissedGoal means the
    // user's keeper kicks.
    EXPECT_EQ(record.PlayerGotCornerKick, c.outcome == Outcome::UsersCorner);
    EXPECT_EQ(record.OpponentGotCornerKick, c.outcome == Outcome::ComputersCorner);
    EXPECT_EQ(record.OpponentMissedGoal, c.outcome == Outcome::UsersGoalKick);
    EXPECT_EQ(record.PlayerMissedGoal, c.outcome == Outcome::ComputersGoalKick);
    // A goal kick swaps guarding for kicking on the keeper of the crossed end only. After a corner
    // both keepers are still guarding.
    EXPECT_EQ(usersKick.enabled(), c.outcome == Outcome::UsersGoalKick);
    EXPECT_EQ(usersGuard.enabled(), c.outcome != Outcome::UsersGoalKick);
    EXPECT_EQ(computersKick.enabled(), c.outcome == Outcome::ComputersGoalKick);
    EXPECT_EQ(computersGuard.enabled(), c.outcome != Outcome::ComputersGoalKick);

    // The corner spot at either sign of z, the ball stopped on it with no owner.
    const Vector3 spot{c.computersEnd ? 55.0f : -55.0f, 0.0f, z < 0.0f ? -37.3f : 37.3f};
    // The corner spot is expected for goal kicks as well. At the computer's end z = -20 gives (55,
    // 0, -37.3), while z = 0 is not below zero and so goes to +37.3.
    ExpectNear(record.foulPosition, spot);
    ExpectNear(team.ballTransform().position(), spot);
    ExpectNear(team.ballBody().velocity(), vec3::zero);
    ExpectNear(team.ballBody().angularVelocity(), vec3::zero);
    EXPECT_FALSE(team.ball().ownerPlayer);
  }
}

// Seven cases, each run at three z values. The generated names become part of the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndLineAwardTest,
    ::testing::Values(EndLineCase{"ComputersEndUsersTouch", true, "Player", Outcome::ComputersGoalKick},
                      EndLineCase{"ComputersEndComputersTouch", true, "AIStriker", Outcome::UsersCorner},
                      EndLineCase{"ComputersEndKeepersTouch", true, "Hand", Outcome::UsersCorner},
                      // Nobody has owned the ball since the last restart.
                      EndLineCase{"ComputersEndNobodysTouch", true, "", Outcome::UsersCorner},
                      EndLineCase{"UsersEndUsersTouch", false, "Player", Outcome::ComputersCorner},
                      EndLineCase{"UsersEndComputersTouch", false, "AIDefender", Outcome::UsersGoalKick},
                      EndLineCase{"UsersEndNobodysTouch", false, "", Outcome::UsersGoalKick}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndLineAward, OnlyTheBallIsSeen) {
  SetPieceFixture team;
  team.Step();
  GameObject& runner = team.AddOpponent("runner", {56.0f, 0.0f, 10.0f});
  Collider& body = runner.AddComponent<SphereCollider>();
  const Vector3 ballAt = team.ballTransform().position();
  // The casts give the braced list a single element type; the triggers are of different classes
  // and the loop could not deduce one otherwise.
  for (Behaviour* trigger :
       {static_cast<Behaviour*>(team.computersEndLine), static_cast<Behaviour*>(team.usersEndLine),
        static_cast<Behaviour*>(team.touchLine)})
    trigger->OnTriggerEnter(body);
  const GameManager& record = team.record();
  EXPECT_FALSE(record.PlayerGotCornerKick || record.OpponentGotCornerKick || record.PlayerMissedGoal ||
               record.OpponentMissedGoal || record.PlayerMadeFoul || record.OpponentMadeFoul);
  ExpectNear(team.ballTransform().position(), ballAt);
}

// The volume spans x from 56 to 58. From x = 54 at 15 units a second the ball's centre covers the
// 2 units in about 0.13 s, well inside the half second stepped.
TEST(EndLineAward, TheBallRollingIntoTheVolumeAwardsTheCorner) {
  SetPieceFixture team;
  GameObject& line = team.scene().CreateObject("ComputersEndLine");
  line.transform().SetPosition({57.0f, 0.0f, 0.0f});
  auto& volume = line.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2.0f, 4.0f, 80.0f};
  line.AddComponent<OCornerTriggerController>();
  team.Step();
  team.ballTransform().SetPosition({54.0f, 0.16f, -12.0f});
  team.ballBody().SetVelocity({15.0f, 0.0f, 0.0f});
  team.Seconds(0.5f);
  EXPECT_TRUE(team.record().PlayerGotCornerKick);
  // The simulation keeps running after the award, hence the wider tolerance than in the direct
  // calls.
  ExpectNear(team.ballTransform().position(), {55.0f, 0.16f, -37.3f}, 0.2f);
}

// ---- the touch lines -----------------------------------------------------------------------------

struct TouchLineCase {
  const char* name;
  const char* lastTouch;
  // True when the computer's side touched last or nobody did.
  bool usersThrow;
};

void PrintTo(const TouchLineCase& c, std::ostream* os) {
  *os << c.name;
}

class TouchLineAwardTest : public ::testing::TestWithParam<TouchLineCase> {};

// The throw-in spot keeps the ball's x and moves z to the line: a crossing at (12.5, -38) gives
// (12.5, 0, -37.5).
TEST_P(TouchLineAwardTest, TheSideThatDidNotTouchTheBallLastThrowsIn) {
  for (const float z : {-38.0f, 38.0f}) {
    SCOPED_TRACE(z);
    SetPieceFixture team;
    team.Step();
    team.ballBody().SetVelocity({3.0f, 0.0f, 4.0f});
    team.ball().ownerPlayer = &team.match.mainCamera->transform();
    team.ballTransform().SetPosition({12.5f, 0.16f, z});
    team.ball().lastOwnerTag = GetParam().lastTouch;
    team.touchLine->OnTriggerEnter(*team.match.ball->GetComponent<Collider>());

    // A throw-in is reported through the foul flag of the side that put the ball out, so
    // OpponentMadeFoul means the user throws.
    EXPECT_EQ(team.record().OpponentMadeFoul, GetParam().usersThrow);
    EXPECT_EQ(team.record().PlayerMadeFoul, !GetParam().usersThrow);
    ExpectNear(team.record().foulPosition, {12.5f, 0.0f, z < 0.0f ? -37.5f : 37.5f});
    EXPECT_FALSE(team.ball().ownerPlayer);
    // The ball is not stopped: the thrower takes it into his hand.
    ExpectNear(team.ballBody().velocity(), {3.0f, 0.0f, 4.0f});
    EXPECT_FALSE(team.record().PlayerGotCornerKick || team.record().OpponentGotCornerKick);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchLineAwardTest,
                         ::testing::Values(TouchLineCase{"UsersTouch", "Player", false},
                                           TouchLineCase{"ComputersTouch", "AIMidfiielder", true},
                                           TouchLineCase{"KeepersTouch", "Hand", true},
                                           TouchLineCase{"NobodysTouch", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Run in both orders, so neither side's pending throw-in may be replaced by the other's.
TEST(TouchLineAward, ASecondCrossingWhileAThrowInIsPendingChangesNothing) {
  for (const bool usersFirst : {true, false}) {
    SCOPED_TRACE(usersFirst);
    SetPieceFixture team;
    team.Step();
    if (usersFirst)
      team.UsersThrowIn(-20.0f, 38.0f);
    else
      team.ComputersThrowIn(-20.0f, 38.0f);
    Transform* hand = &team.match.mainCamera->transform();
    team.ball().ownerPlayer = hand;  // the thrower has it
    // The other side's touch, on the other touch line.
    if (usersFirst)
      team.ComputersThrowIn(30.0f, -38.0f);
    else
      team.UsersThrowIn(30.0f, -38.0f);
    EXPECT_EQ(team.record().OpponentMadeFoul, usersFirst);
    EXPECT_EQ(team.record().PlayerMadeFoul, !usersFirst);
    // The first crossing's spot must survive; the second, at x = 30 on the other line, would have
    // given (30, 0, -37.5).
    ExpectNear(team.record().foulPosition, {-20.0f, 0.0f, 37.5f});
  }
}

}  // namespace
}  // namespace tl
