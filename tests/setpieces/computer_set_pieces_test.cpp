// The computer's corner and throw-in handlers: the spots, the taker's kick towards a random
// midfielder and its 0.95 s, IsGameReady left alone, the thrower's 0.56 s throw, and the hand-back.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

#include "setpieces/set_piece_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

using ComputerTeam = std::vector<SetPieceFixture::ComputerMate>;

// Drops the height so that directions can be compared on the pitch alone, whatever the lift of the
// kick.
Vector3 Flat(const Vector3& v) {
  return {v.x, 0.0f, v.z};
}

// Which of player2..player4 the ball flies towards (-1: none of them).
int Receiver(SetPieceFixture& team, const ComputerTeam& mates, const Vector3& from) {
  // Call this in the frame of the kick or throw, while the velocity is fresh and the players still
  // stand where they were aimed at. A dot product above 0.999 allows about 2.5 degrees of error;
  // index 0, the taker, is left out.
  const Vector3 flight = Normalize(Flat(team.ballBody().velocity()));
  for (int i = 1; i < 4; ++i)
    if (Dot(flight, Normalize(Flat(mates[i].transform().position() - from))) > 0.999f) return i;
  return -1;
}

TEST(OCornerKickHandler, TheComputersTakerKicksTowardsAMidfielderAfterTheRunUpAndLeavesPlayAsItWas) {
  // Both starting values are tried, because a handler that set IsGameReady to a fixed value would
  // pass with one of them.
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    SetPieceFixture team;
    ComputerTeam mates = team.AddComputerTeam();
    team.record().IsGameReady = ready;
    team.ComputersCorner(-20.0f);
    SetPieceFixture::HandOver<OCornerKickHandler>(mates);
    team.Step(2);
    Transform& taker = mates[0].transform();
    ExpectNear(taker.position(), {-55.0f, 0.0f, -39.0f});
    EXPECT_TRUE(mates[0].corner->throwing);
    EXPECT_TRUE(mates[0].clips().IsPlaying("saque_esquina"));
    EXPECT_TRUE(team.setPieceCam->activeSelf());
    EXPECT_EQ(team.setPieceFollow->target, &taker);
    const Vector3 expected[3] = {{-44.0f, 0.0f, -2.0f}, {-42.0f, 0.0f, 2.0f}, {-47.0f, 0.0f, 0.0f}};
    for (int i = 1; i < 4; ++i) ExpectNear(mates[i].transform().position(), expected[i - 1]);

    // Two frames plus 0.85 s is about 0.88 s, still short of the 0.95 s run-up, so a kick by now
    // would be early.
    team.Seconds(0.85f);
    EXPECT_EQ(team.Kicks(), 0);
    while (team.Kicks() == 0 && team.now() < 3.0f) team.Step();
    // The three extra frames cover the start-up before his timer runs and the rounding to whole
    // frames, giving about 1.0 s. The loop's limit of 3 s turns a missing kick into a failure here
    // and not an endless wait.
    EXPECT_NEAR(team.now(), 0.95f + 3.0f / 60.0f, 0.05f) << "0.95 s after his first frame";
    EXPECT_FALSE(team.record().OpponentGotCornerKick || team.record().PlayerGotCornerKick);
    EXPECT_EQ(team.record().IsGameReady, ready);
    const Vector3 v = team.ballBody().velocity();
    // The kick is an impulse of 2200, so the speed is that divided by the ball's mass. It is read
    // before the next step can change the velocity.
    EXPECT_NEAR(Magnitude(v), 2200.0f / team.ballBody().mass, 1e-2f);
    EXPECT_NE(Receiver(team, mates, taker.position()), -1);
    // The arcsine of the unit vector's y is the angle above the ground. The kick must rise 20
    // degrees more than the taker's own forward direction does.
    const float lift = std::asin(Normalize(v).y) * kRadToDeg;
    EXPECT_NEAR(lift, 20.0f + std::asin(taker.forward().y) * kRadToDeg, 0.05f);

    // The kick and the hand-back are a frame apart: the handlers switch themselves off, and the
    // normal scripts come back on, in this step.
    team.Step();
    for (const auto& mate : mates) {
      EXPECT_FALSE(mate.corner->enabled());
      EXPECT_TRUE(mate.script->enabled());
      EXPECT_FALSE(mate.corner->throwing);
    }
    EXPECT_TRUE(team.MatchView());
    EXPECT_FALSE(team.setPieceCam->activeSelf());
    EXPECT_FALSE(team.setPieceFollow->target);
  }
}

// The kick flies straight back over the end line and the corner is given again before the handler's
// next frame has handed the players back: the taker takes the new one too.
TEST(OCornerKickHandler, ACornerGivenAgainInTheFrameOfTheKickIsTakenAfresh) {
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  team.ComputersCorner(-20.0f);
  SetPieceFixture::HandOver<OCornerKickHandler>(mates);
  while (team.Kicks() == 0 && team.now() < 3.0f) team.Step();
  ASSERT_EQ(team.Kicks(), 1);
  // There is no step between the kick and this call, and no second HandOver, so the handler is
  // still running with its old kick behind it. It has to notice the new corner and start its
  // run-up again.
  team.ComputersCorner(-20.0f);  // back out at once
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 2) << "the second corner was never taken";
}

TEST(OCornerKickHandler, EachOfTheOtherThreeMidfieldersGetsCorners) {
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  std::set<int> receivers;
  for (int corner = 0; corner < 12; ++corner) {
    // The sign picks the side of the pitch, so both corners are used in turn.
    team.ComputersCorner(corner % 2 == 0 ? -20.0f : 20.0f);
    SetPieceFixture::HandOver<OCornerKickHandler>(mates);
    // The kick count runs on across all twelve corners, so each round waits for it to pass its own
    // starting value. The 60 s limit likewise covers the whole test, not one corner.
    const int kicks = team.Kicks();
    while (team.Kicks() == kicks && team.now() < 60.0f) team.Step();
    receivers.insert(Receiver(team, mates, mates[0].transform().position()));
    // Lets the handlers hand the players back before the next corner is given. The receiver is
    // read first, while the ball still has its kick velocity.
    team.Step();
  }
  // Comparing the whole set also fails if one kick went towards nobody, since that would add -1.
  EXPECT_EQ(receivers, (std::set<int>{1, 2, 3}));
}

TEST(OCornerKickHandler, AtTheComputersEndItsMidfieldersDefendInFrontOfTheirGoal) {
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  team.UsersCorner(20.0f);
  SetPieceFixture::HandOver<OCornerKickHandler>(mates);
  team.Step(3);
  const Vector3 spot = team.record().foulPosition;
  // These are the attacking spots of the first corner test with x mirrored and z unchanged.
  const Vector3 expected[3] = {{44.0f, 0.0f, -2.0f}, {42.0f, 0.0f, 2.0f}, {47.0f, 0.0f, 0.0f}};
  for (int i = 1; i < 4; ++i) {
    ExpectNear(mates[i].transform().position(), expected[i - 1]);
    ExpectNear(mates[i].transform().forward(), Normalize(spot - expected[i - 1]), 1e-3f);
  }
  // The user takes this one: the computer's player1 only watches.
  EXPECT_FALSE(mates[0].corner->throwing);
  ExpectNear(mates[0].transform().forward(), Normalize(spot - mates[0].transform().position()), 1e-3f);
  // Two seconds is more than twice the run-up, so a computer player who wrongly took this corner
  // would have kicked by now. The corner flag stays set because nobody has taken it.
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 0);
  EXPECT_TRUE(team.record().PlayerGotCornerKick);
}

// ---- throw-ins -----------------------------------------------------------------------------------

struct ThrowSpotsCase {
  const char* name;
  bool computersThrow;
  // The spots are offsets from the throw-in. For the computer's throw they are 0, +6 and -6 along
  // the line and 6, 4 and 4 inside it; for the user's they are -3, +5 and -5 along and 4 inside.
  Vector3 mates[3];  // for a throw-in at (10, 0, -37.5)
};

// GoogleTest finds this function by argument type and prints the case's name in failure messages
// in place of its raw bytes.
void PrintTo(const ThrowSpotsCase& c, std::ostream* os) {
  *os << c.name;
}

class ComputerThrowInSpotsTest : public ::testing::TestWithParam<ThrowSpotsCase> {};

TEST_P(ComputerThrowInSpotsTest, TheMidfieldersStandInsideTheLineFacingTheSpot) {
  const ThrowSpotsCase& c = GetParam();
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  if (c.computersThrow)
    team.ComputersThrowIn(10.0f, -38.0f);
  else
    team.UsersThrowIn(10.0f, -38.0f);
  SetPieceFixture::HandOver<OpponentFoulHandler>(mates);
  team.Step(3);
  // The ball is put out at z = -38 but the throw is taken from the line at -37.5, so the facing is
  // checked against the recorded spot.
  const Vector3 spot = team.record().foulPosition;
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mates[i].transform().position(), c.mates[i - 1]);
    ExpectNear(mates[i].transform().forward(), Normalize(spot - c.mates[i - 1]), 1e-3f);
    EXPECT_TRUE(mates[i].clips().IsPlaying("reposo"));
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerThrowInSpotsTest,
    ::testing::Values(ThrowSpotsCase{"ComputersThrow",
                                     true,
                                     {{10.0f, 0.0f, -31.5f}, {16.0f, 0.0f, -33.5f}, {4.0f, 0.0f, -33.5f}}},
                      ThrowSpotsCase{"UsersThrow",
                                     false,
                                     {{7.0f, 0.0f, -33.5f}, {15.0f, 0.0f, -33.5f}, {5.0f, 0.0f, -33.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentFoulHandler, TheThrowerThrowsToAMidfielderHalfASecondAfterTakingTheBall) {
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  team.ComputersThrowIn(-20.0f, 38.0f);
  SetPieceFixture::HandOver<OpponentFoulHandler>(mates);
  team.Step(2);
  Transform& thrower = mates[0].transform();
  EXPECT_EQ(team.ball().ownerPlayer, mates[0].hand);
  ExpectNear(thrower.position(), {-20.0f, 0.0f, 37.5f});
  EXPECT_TRUE(mates[0].foul->throwing);
  const AnimationState& pose = *mates[0].clips().state("saque_banda");
  EXPECT_TRUE(pose.enabled);

  // Two frames plus 0.5 s is about 0.53 s, just short of the 0.56 s at which he throws, so the
  // ball must still be in his hand.
  team.Seconds(0.5f);
  EXPECT_TRUE(team.record().PlayerMadeFoul);
  EXPECT_EQ(team.ball().ownerPlayer, mates[0].hand);
  while (team.record().PlayerMadeFoul && team.now() < 3.0f) team.Step();
  // The loop above ends when PlayerMadeFoul is cleared, which marks the throw. That flag stands
  // for the computer's throw-in; the user's is recorded as OpponentMadeFoul.
  EXPECT_NEAR(team.now(), 0.56f + 3.0f / 60.0f, 0.05f);
  EXPECT_FALSE(team.record().PlayerMadeFoul || team.record().OpponentMadeFoul);
  EXPECT_FALSE(team.ball().ownerPlayer);
  // The throw sets a speed of 15 along his forward direction whatever the ball's mass, so he must
  // already be facing the receiver.
  ExpectNear(team.ballBody().velocity(), thrower.forward() * 15.0f, 1e-3f);
  EXPECT_NE(Receiver(team, mates, thrower.position()), -1);

  team.Step();
  for (const auto& mate : mates) {
    EXPECT_FALSE(mate.foul->enabled());
    EXPECT_TRUE(mate.script->enabled());
    EXPECT_FALSE(mate.foul->throwing);
  }
  EXPECT_TRUE(team.wall1->activeSelf());
  EXPECT_TRUE(team.wall2->activeSelf());
}

TEST(OpponentFoulHandler, TheUsersThrowInLeavesTheBallToTheUser) {
  SetPieceFixture team;
  ComputerTeam mates = team.AddComputerTeam();
  team.UsersThrowIn(-20.0f, 38.0f);
  SetPieceFixture::HandOver<OpponentFoulHandler>(mates);
  // Far longer than the computer's 0.56 s, so a thrower who wrongly took the ball would have shown
  // it by now.
  team.Seconds(2.0f);
  EXPECT_FALSE(team.ball().ownerPlayer);
  EXPECT_FALSE(mates[0].foul->throwing);
  EXPECT_TRUE(team.record().OpponentMadeFoul);
  ExpectNear(mates[0].transform().forward(),
             Normalize(team.record().foulPosition - mates[0].transform().position()), 1e-3f);
}

}  // namespace
}  // namespace tl
