// The user's corner handlers: the spots, the taker and his cameras, the stick walking him round the
// ball, the pass button and the kick, the hand-back, the computer's corner seen from the user's
// side, and the freeze at the end of a half.
#include "setpieces/p_corner_kick_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "frontend/pause_controller.h"
#include "setpieces/set_piece_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

Vector3 CornerFlat(const Vector3& v) {
  return {v.x, 0.0f, v.z};
}

struct CornerSpotsCase {
  const char* name;
  bool usersCorner;
  float z;  // where the ball crossed
  Vector3 mates[3];
};

void PrintTo(const CornerSpotsCase& c, std::ostream* os) {
  *os << c.name;
}

class CornerSpotsTest : public ::testing::TestWithParam<CornerSpotsCase> {};

TEST_P(CornerSpotsTest, TheTeamMatesStandInFrontOfTheGoalFacingTheCornerSpot) {
  const CornerSpotsCase& c = GetParam();
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  if (c.usersCorner)
    team.UsersCorner(c.z);
  else
    team.ComputersCorner(c.z);
  team.Step(3);
  const Vector3 spot = team.record().foulPosition;
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mates[i].transform().position(), c.mates[i - 1]);
    ExpectNear(mates[i].transform().forward(), Normalize(spot - c.mates[i - 1]), 1e-3f);
    EXPECT_TRUE(mates[i].clips().IsPlaying("reposo"));
  }
  if (!c.usersCorner) {
    // The computer takes it: player1 only watches, from wherever he was.
    const Vector3 at = mates[0].transform().position();
    EXPECT_LT(at.x, -9.0f);
    ExpectNear(mates[0].transform().forward(), Normalize(spot - at), 1e-3f);
    EXPECT_TRUE(team.MatchView());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CornerSpotsTest,
    ::testing::Values(CornerSpotsCase{"ComputersCorner",
                                      false,
                                      20.0f,
                                      {{-47.0f, 0.0f, -2.0f}, {-45.0f, 0.0f, 2.0f}, {-50.0f, 0.0f, 0.0f}}},
                      // At the computer's end the same distances are taken into the pitch from that end line.
                      CornerSpotsCase{"UsersCorner",
                                      true,
                                      -20.0f,
                                      {{47.0f, 0.0f, -2.0f}, {45.0f, 0.0f, 2.0f}, {50.0f, 0.0f, 0.0f}}},
                      CornerSpotsCase{"UsersCornerOtherSide",
                                      true,
                                      20.0f,
                                      {{47.0f, 0.0f, -2.0f}, {45.0f, 0.0f, 2.0f}, {50.0f, 0.0f, 0.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PCornerKickHandler, TheTakerStandsBehindTheCornerWatchedByTheSetPieceCamera) {
  for (const float z : {-20.0f, 20.0f}) {
    SCOPED_TRACE(z);
    SetPieceFixture team;
    auto mates = team.AddUserTeam();
    team.UsersCorner(z);
    team.Step(2);
    Transform& taker = mates[0].transform();
    ExpectNear(taker.position(), {55.0f, 0.0f, z < 0.0f ? -39.0f : 39.0f});
    ExpectNear(taker.forward(), Normalize(team.ballTransform().position() - taker.position()), 1e-3f);
    EXPECT_TRUE(mates[0].clips().IsPlaying("reposo"));
    EXPECT_FALSE(team.MatchView());
    EXPECT_TRUE(team.setPieceCam->activeSelf());
    EXPECT_EQ(team.setPieceFollow->target, &taker);
    // Only the view changes: the match camera's rig carries the director, whose clock runs on.
    EXPECT_TRUE(team.matchCam->activeSelf());
    const int clock = team.record().GameTime;
    team.Seconds(3.0f);
    EXPECT_GT(team.record().GameTime, clock);
  }
}

TEST(PCornerKickHandler, ATakerWithinThreeOfHisSpotIsLeftWhereHeStands) {
  struct Case {
    float off;  // units from the taker's spot, along x
    bool snapped;
  };
  for (const Case c : {Case{2.9f, false}, Case{3.1f, true}}) {
    SCOPED_TRACE(c.off);
    SetPieceFixture team;
    auto mates = team.AddUserTeam();
    team.UsersCorner(-20.0f);
    team.Step();  // the handlers take over; they start in the next frame
    mates[0].transform().SetPosition({55.0f - c.off, 0.0f, -39.0f});
    team.Step();
    EXPECT_NEAR(mates[0].transform().position().x, c.snapped ? 55.0f : 55.0f - c.off, 1e-4f);
  }
}

TEST(PCornerKickHandler, TheStickWalksTheTakerRoundTheBallAndHeKeepsFacingIt) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersCorner(-20.0f);
  team.Step(2);
  Transform& taker = mates[0].transform();
  const Vector3 ball = team.ballTransform().position();
  const float reach = Distance(CornerFlat(taker.position()), CornerFlat(ball));
  team.PushStick({1.0f, 0.0f});
  team.Seconds(2.0f);
  // About 2 units walked to his right, on a circle round the ball.
  const Vector3 moved = taker.position();
  EXPECT_NEAR(Distance(moved, {55.0f, 0.0f, -39.0f}), 2.0f, 0.2f);
  EXPECT_NEAR(Distance(CornerFlat(moved), CornerFlat(ball)), reach, 0.3f);
  EXPECT_GT(moved.x, 55.0f) << "facing the ball (+z), his right is +x";
  // He turns before he steps, so his look trails the walk by one frame's step.
  ExpectNear(taker.forward(), Normalize(ball - moved), 1e-2f);
  team.ReleaseStick();
  team.Step(2);
  const Vector3 rest = taker.position();
  team.Seconds(1.0f);
  ExpectNear(taker.position(), rest);
}

TEST(PCornerKickHandler, ThePassButtonKicksAfterTheRunUpAndPlayGoesOn) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.record().IsGameReady = false;
  team.UsersCorner(-20.0f);
  team.Step(2);
  PCornerKickHandler& taker = *mates[0].corner;
  team.Press(1, taker.passButtonRect);
  team.Step();
  EXPECT_TRUE(taker.passButtonPressed);
  EXPECT_EQ(team.Kicks(), 0) << "pressing alone does nothing";
  team.Lift(1);
  team.Step();
  EXPECT_TRUE(taker.throwing);
  EXPECT_FALSE(taker.passButtonPressed);
  EXPECT_TRUE(mates[0].clips().IsPlaying("saque_esquina"));
  const Vector3 facing = mates[0].transform().forward();

  team.Seconds(0.85f);
  EXPECT_EQ(team.Kicks(), 0);
  EXPECT_TRUE(team.record().PlayerGotCornerKick);
  EXPECT_FALSE(team.record().IsGameReady);
  while (team.Kicks() == 0 && team.now() < 2.0f) team.Step();
  EXPECT_EQ(team.Kicks(), 1);
  EXPECT_FALSE(team.record().PlayerGotCornerKick || team.record().OpponentGotCornerKick);
  EXPECT_TRUE(team.record().IsGameReady) << "the user's corner starts play again";
  // In the frame of the kick: an impulse of 2200 along the taker's facing lifted by 20 degrees.
  const Vector3 v = team.ballBody().velocity();
  EXPECT_NEAR(Magnitude(v), 2200.0f / team.ballBody().mass, 1e-2f);
  const Vector3 flight = Normalize(v);
  EXPECT_NEAR(Dot(Normalize(CornerFlat(flight)), Normalize(CornerFlat(facing))), 1.0f, 1e-4f);
  EXPECT_NEAR(std::asin(flight.y) * kRadToDeg, std::asin(facing.y) * kRadToDeg + 20.0f, 0.05f);
  EXPECT_FALSE(team.ball().ownerPlayer);
}

TEST(PCornerKickHandler, ASecondPressDuringTheRunUpDoesNotKickAgainNorCarryOver) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersCorner(-20.0f);
  team.Step(2);
  PCornerKickHandler& taker = *mates[0].corner;
  team.Tap(taker.passButtonRect);
  team.Seconds(0.3f);
  team.Tap(taker.passButtonRect, 2);
  EXPECT_FALSE(taker.passButtonPressed) << "the second finger let go of the button";
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 1);

  // The next corner waits for a fresh press: lifting the stick's finger does not kick it.
  team.record().IsGameReady = true;
  team.UsersCorner(20.0f);
  team.Step(2);
  team.PushStick({0.5f, 0.0f});
  team.Step();
  team.ReleaseStick();
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 1);
  EXPECT_TRUE(team.record().PlayerGotCornerKick);
}

// A corner that flies straight back over the end line is given again before the handler has seen the
// first one end; the new one must be takeable, or play would stand still until the whistle.
TEST(PCornerKickHandler, ACornerGivenAgainInTheFrameOfTheKickCanBeTaken) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.record().IsGameReady = false;
  team.UsersCorner(-20.0f);
  team.Step(2);
  PCornerKickHandler& taker = *mates[0].corner;
  team.Tap(taker.passButtonRect);
  while (team.Kicks() == 0 && team.now() < 3.0f) team.Step();
  ASSERT_EQ(team.Kicks(), 1);
  team.UsersCorner(-20.0f);  // back out at once, before the handler's next frame
  team.Step(2);
  team.Tap(taker.passButtonRect);
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 2);
}

TEST(PCornerKickHandler, AReleaseAnywhereAfterThePressKicks) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersCorner(-20.0f);
  team.Step(2);
  team.Press(1, mates[0].corner->passButtonRect);
  team.Step();
  team.input().TouchMove(1, team.engine().screen().size() * 0.5f);
  team.Step();
  team.Lift(1);
  team.Seconds(1.0f);
  EXPECT_EQ(team.Kicks(), 1);
}

TEST(PCornerKickHandler, AfterTheKickEveryPlayerIsHandedBackWithTheMatchCamera) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersCorner(-20.0f);
  team.Step(2);
  team.Tap(mates[0].corner->passButtonRect);
  team.Seconds(1.0f);
  team.Step();
  for (const auto& mate : mates) {
    EXPECT_FALSE(mate.corner->enabled());
    EXPECT_TRUE(mate.player->enabled());
    EXPECT_FALSE(mate.corner->throwing);
  }
  EXPECT_TRUE(team.MatchView());
  EXPECT_FALSE(team.setPieceCam->activeSelf());
  EXPECT_FALSE(team.setPieceFollow->target);
  EXPECT_FALSE(team.ball().ownerPlayer);
}

TEST(PCornerKickHandler, TheButtonShowsOnlyForTheTakerOfTheUsersCornerAndNotInPause) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.ComputersCorner(-20.0f);
  team.Step(2);
  EXPECT_TRUE(team.DrawnBy("user0").empty()) << "the computer's corner";

  team.record().OpponentGotCornerKick = false;
  team.UsersCorner(-20.0f);
  team.Step(2);
  EXPECT_EQ(SetPieceFixture::Names(team.DrawnBy("user0")), std::vector<std::string>{"passButton"});
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(team.DrawnBy("user" + std::to_string(i)).empty());
  team.Press(1, mates[0].corner->passButtonRect);
  team.Step();
  EXPECT_EQ(SetPieceFixture::Names(team.DrawnBy("user0")), std::vector<std::string>{"passButtonSel"});
  PauseController::isPaused = true;
  team.Step();
  EXPECT_TRUE(team.DrawnBy("user0").empty());
}

TEST(PCornerKickHandler, WhileFrozenTheCornerNeitherGoesOnNorEnds) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersCorner(-20.0f);
  team.Step(2);
  Player::noControls = true;
  const Vector3 at = mates[0].transform().position();
  team.Tap(mates[0].corner->passButtonRect);
  team.PushStick({1.0f, 0.0f});
  team.Seconds(2.0f);
  EXPECT_EQ(team.Kicks(), 0);
  ExpectNear(mates[0].transform().position(), at);
  team.record().PlayerGotCornerKick = false;
  team.Step(3);
  for (const auto& mate : mates) {
    EXPECT_TRUE(mate.corner->enabled());
    EXPECT_FALSE(mate.player->enabled());
    EXPECT_TRUE(mate.clips().IsPlaying("reposo"));
  }
}

}  // namespace
}  // namespace tl
