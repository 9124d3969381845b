// The user's throw-in handlers: the team-mates' spots, the thrower with the ball raised in his hand,
// the automatic throw after 5 s, the button, the stick's aim on both touch lines, the hand-back, the
// button's drawing and the freeze.
#include "setpieces/player_foul_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "frontend/pause_controller.h"
#include "setpieces/set_piece_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

float Heading(const Transform& t) {
  return t.eulerAngles().y;
}
// Headings near 0 read as small negative numbers rather than near 360.
float SignedHeading(const Transform& t) {
  const float h = Heading(t);
  // 310 reads as -50, the limit NearLineLeft expects; a heading of exactly 180 stays 180.
  return h > 180.0f ? h - 360.0f : h;
}

// One throw-in at x = 10 and the places expected of the three team-mates. The fourth player,
// mates[0], has no entry.
struct SpotsCase {
  const char* name;
  bool usersThrow;
  // Touch line the ball crossed: -38 is the near one, 38 the far one.
  float fz;
  Vector3 mates[3];
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const SpotsCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrowInSpotsTest : public ::testing::TestWithParam<SpotsCase> {};

TEST_P(ThrowInSpotsTest, TheTeamMatesStandInsideTheLineFacingTheSpot) {
  const SpotsCase& c = GetParam();
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  if (c.usersThrow)
    team.UsersThrowIn(10.0f, c.fz);
  else
    team.ComputersThrowIn(10.0f, c.fz);
  team.Step(3);
  const Vector3 spot = team.record().foulPosition;
  // Starts at 1 because mates[0] is the thrower, or only a watcher when the computer throws, so
  // the table is read at i - 1.
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mates[i].transform().position(), c.mates[i - 1]);
    // The direction is worked out from the expected place, so it does not depend on where the
    // player really ended up.
    ExpectNear(mates[i].transform().forward(), Normalize(spot - c.mates[i - 1]), 1e-3f);
    EXPECT_TRUE(mates[i].clips().IsPlaying("reposo"));
  }
}

// For the user's throw the mates stand at x offsets 0, +8 and -8, and 10.5, 8.5 and 8.5 inside the
// line (38 - 27.5 = 10.5). For the computer's they stand at -3, +5 and -5, all 8.5 inside.
// Changing lines flips only the sign of z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowInSpotsTest,
    ::testing::Values(SpotsCase{"UsersThrowNearLine",
                                true,
                                -38.0f,
                                {{10.0f, 0.0f, -27.5f}, {18.0f, 0.0f, -29.5f}, {2.0f, 0.0f, -29.5f}}},
                      SpotsCase{"UsersThrowFarLine",
                                true,
                                38.0f,
                                {{10.0f, 0.0f, 27.5f}, {18.0f, 0.0f, 29.5f}, {2.0f, 0.0f, 29.5f}}},
                      SpotsCase{"ComputersThrowNearLine",
                                false,
                                -38.0f,
                                {{7.0f, 0.0f, -29.5f}, {15.0f, 0.0f, -29.5f}, {5.0f, 0.0f, -29.5f}}},
                      SpotsCase{"ComputersThrowFarLine",
                                false,
                                38.0f,
                                {{7.0f, 0.0f, 29.5f}, {15.0f, 0.0f, 29.5f}, {5.0f, 0.0f, 29.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFoulHandler, TheThrowerTakesTheBallIntoHisHandOnTheSpotAndHoldsItRaised) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersThrowIn(-20.0f, -38.0f);
  team.Step(2);
  Transform& thrower = mates[0].transform();
  EXPECT_EQ(team.ball().ownerPlayer, mates[0].hand);
  EXPECT_EQ(team.ball().lastOwnerTag, "AIStriker") << "put in his hand, not granted: the last touch stays";
  // Half a unit inside the touch line at -38.
  ExpectNear(thrower.position(), {-20.0f, 0.0f, -37.5f});
  // The negated position is the vector from him to the origin, so he starts out facing the centre
  // spot.
  ExpectNear(thrower.forward(), Normalize(-thrower.position()), 1e-4f);
  // Spin is put on the held ball on purpose: one frame later it must be gone again.
  team.ballBody().SetAngularVelocity({0.0f, 5.0f, 0.0f});
  team.Step();
  ExpectNear(team.ballBody().angularVelocity(), vec3::zero);
  team.Seconds(2.0f);
  const AnimationState& pose = *mates[0].clips().state("saque_banda");
  EXPECT_TRUE(pose.enabled);
  // Compared exactly: the clip is enabled yet must not have advanced at all in two seconds.
  EXPECT_EQ(pose.normalizedTime(), 0.0f) << "the first frame of the throw, held";
  ExpectNear(team.ballBody().angularVelocity(), vec3::zero);
  // This flag marks the user's throw-in; the computer's sets PlayerMadeFoul instead.
  EXPECT_TRUE(team.record().OpponentMadeFoul);
  EXPECT_NEAR(mates[0].foul->foulTime, 2.0f, 0.05f);
  EXPECT_EQ(team.ball().ownerPlayer, mates[0].hand);
}

TEST(PlayerFoulHandler, WithoutThePressTheBallIsThrownOnceAfterFiveSeconds) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.record().IsGameReady = false;  // nobody goes after the thrown ball
  team.UsersThrowIn(30.0f, 38.0f);
  team.Step(2);
  // Between the start of the automatic throw at 5 s and the release about 0.56 s later, so the
  // clip runs but the ball is still in his hand.
  team.Seconds(5.3f);
  EXPECT_TRUE(mates[0].foul->throwing);
  EXPECT_TRUE(team.record().OpponentMadeFoul) << "the throw is still under way";
  EXPECT_EQ(team.ball().ownerPlayer, mates[0].hand);
  while (team.record().OpponentMadeFoul && team.now() < 7.0f) team.Step();
  // The wait above gives up at 7 s, so a throw that never comes fails here instead of hanging the
  // test.
  EXPECT_FALSE(team.record().OpponentMadeFoul || team.record().PlayerMadeFoul);
  EXPECT_NEAR(team.now(), 5.0f + 0.56f, 0.1f);
  // Read in the very frame in which the flag cleared, before anything can slow the ball: 15 units
  // a second along his facing.
  ExpectNear(team.ballBody().velocity(), mates[0].transform().forward() * 15.0f, 1e-3f);
  EXPECT_FALSE(team.ball().ownerPlayer);
  EXPECT_GT(mates[0].clips().state("saque_banda")->normalizedTime(), 0.3f) << "the throw plays on";

  // Stopped where it went, the ball stays still: no second throw follows.
  team.ballBody().SetVelocity(vec3::zero);
  // Long enough for another release, which comes about 0.56 s after a throw starts, to show up as
  // speed.
  team.Seconds(1.5f);
  EXPECT_LT(Magnitude(team.ballBody().velocity()), 0.5f);
}

TEST(PlayerFoulHandler, ThePassButtonThrowsAndEveryPlayerIsHandedBack) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersThrowIn(30.0f, 38.0f);
  team.Step(2);
  // Well short of the 5 s timer, so the throw that follows can only come from the button.
  team.Seconds(1.0f);
  team.Tap(mates[0].foul->passButtonRect);
  EXPECT_TRUE(mates[0].foul->throwing);
  // Brackets the release at about 0.56 s: after 0.5 s the throw-in is still on, and 0.1 s more
  // takes it past.
  team.Seconds(0.5f);
  EXPECT_TRUE(team.record().OpponentMadeFoul);
  team.Seconds(0.1f);
  EXPECT_FALSE(team.record().OpponentMadeFoul);
  // The release clears the flag; the handlers get one more frame to see it and hand back.
  team.Step();
  for (const auto& mate : mates) {
    EXPECT_FALSE(mate.foul->enabled());
    EXPECT_TRUE(mate.player->enabled());
    EXPECT_FALSE(mate.foul->throwing);
  }
  EXPECT_TRUE(team.wall1->activeSelf());
  EXPECT_TRUE(team.wall2->activeSelf());
  EXPECT_TRUE(team.ball().enabled());
}

struct AimCase {
  const char* name;
  float fz;
  float stick;
  float heading;  // degrees after 3 s: 0..360 on the far line, -180..180 on the near one
  // Whether the deflection is large enough to turn him at all: 0.6 is, 0.2 is not.
  bool turns;
};

void PrintTo(const AimCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrowInAimTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(ThrowInAimTest, TheStickTurnsTheThrowerWithinTheArcOfHisLine) {
  const AimCase& c = GetParam();
  SetPieceFixture team;
  team.stick->range = 5.0f;  // pixels: whole pixels then read as exact tenths of a deflection
  auto mates = team.AddUserTeam();
  team.UsersThrowIn(0.0f, c.fz);  // facing the centre spot: 180 on the far line, 0 on the near
  team.Step(2);
  Transform& thrower = mates[0].transform();
  // Each line is read on the scale that does not wrap inside its arc: 120 to 230 on the far line,
  // -50 to 60 on the near one.
  auto heading = [&] { return c.fz > 0.0f ? Heading(thrower) : SignedHeading(thrower); };
  const float start = heading();
  EXPECT_NEAR(start, c.fz > 0.0f ? 180.0f : 0.0f, 1e-3f);
  team.PushStick({c.stick, 0.0f});
  team.Step();
  // With a range of 5 pixels, 0.6 is 3 whole pixels and 0.2 is 1, so no rounding blurs the
  // comparison.
  EXPECT_EQ(team.stick->position().x, c.stick) << "the deflection the case is about, exactly";
  team.Seconds(0.5f);
  EXPECT_NEAR(std::abs(heading() - start), c.turns ? 20.0f : 0.0f, 1.0f) << "40 degrees a second";
  // About 3 s in all would turn him 120 degrees at 40 a second, beyond either limit, so the
  // heading read next is the end of the arc.
  team.Seconds(2.5f);
  EXPECT_NEAR(heading(), c.heading, 1.0f);
  // Aiming alone does not throw, and 3 s is still short of the automatic throw.
  EXPECT_TRUE(team.record().OpponentMadeFoul);
}

// A negative stick lowers the heading on both lines. From 180 the far limits are 60 down and 50
// up; from 0 the near ones are 50 down and 60 up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrowInAimTest,
    ::testing::Values(AimCase{"FarLineLeft", 38.0f, -0.6f, 120.0f, true},
                      AimCase{"FarLineRight", 38.0f, 0.6f, 230.0f, true},
                      AimCase{"FarLineSmallLeft", 38.0f, -0.2f, 180.0f, false},
                      AimCase{"FarLineSmallRight", 38.0f, 0.2f, 180.0f, false},
                      // The near line is the mirror image: the same arc either side of his facing.
                      AimCase{"NearLineLeft", -38.0f, -0.6f, -50.0f, true},
                      AimCase{"NearLineRight", -38.0f, 0.6f, 60.0f, true},
                      AimCase{"NearLineSmallLeft", -38.0f, -0.2f, 0.0f, false},
                      AimCase{"NearLineSmallRight", -38.0f, 0.2f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFoulHandler, TheComputersThrowInLeavesTheBallAlone) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.ComputersThrowIn(0.0f, 38.0f);
  team.Step(2);
  // Longer than the 5 s after which the user's own throw-in goes by itself, so that timer must not
  // act here.
  team.Seconds(6.0f);
  EXPECT_FALSE(team.ball().ownerPlayer);
  EXPECT_TRUE(team.record().PlayerMadeFoul);
  ExpectNear(mates[0].transform().forward(),
             Normalize(team.record().foulPosition - mates[0].transform().position()), 1e-3f);
  EXPECT_TRUE(mates[0].clips().IsPlaying("reposo"));
  EXPECT_TRUE(team.DrawnBy("user0").empty());
}

TEST(PlayerFoulHandler, TheButtonShowsOnlyForTheThrowerWhilePlayIsNeitherPausedNorFrozen) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersThrowIn(0.0f, 38.0f);
  team.Step(2);
  EXPECT_EQ(SetPieceFixture::Names(team.DrawnBy("user0")), std::vector<std::string>{"passButton"});
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(team.DrawnBy("user" + std::to_string(i)).empty());
  // Pressed but not lifted, which swaps the drawing for the selected one without throwing.
  team.Press(1, mates[0].foul->passButtonRect);
  team.Step();
  EXPECT_EQ(SetPieceFixture::Names(team.DrawnBy("user0")), std::vector<std::string>{"passButtonSel"});
  PauseController::isPaused = true;
  team.Step();
  EXPECT_TRUE(team.DrawnBy("user0").empty());
  // Lifted first, so that the empty drawing below can only be due to the freeze.
  PauseController::isPaused = false;
  Player::noControls = true;
  team.Step();
  EXPECT_TRUE(team.DrawnBy("user0").empty());
}

TEST(PlayerFoulHandler, WhileFrozenTheThrowInNeitherGoesOnNorEnds) {
  SetPieceFixture team;
  auto mates = team.AddUserTeam();
  team.UsersThrowIn(0.0f, 38.0f);
  team.Step(2);
  Player::noControls = true;
  team.Tap(mates[0].foul->passButtonRect);
  // Outlasts the 5 s timer too: neither the tap nor the waiting may start a throw.
  team.Seconds(6.0f);
  EXPECT_TRUE(team.record().OpponentMadeFoul);
  EXPECT_FALSE(mates[0].foul->throwing);
  // In running play this would bring the hand-back in the next frame; frozen, the handlers must
  // stay on.
  team.record().OpponentMadeFoul = false;
  team.Step(3);
  for (const auto& mate : mates) {
    EXPECT_TRUE(mate.foul->enabled());
    EXPECT_TRUE(mate.clips().IsPlaying("reposo"));
  }
  // The walls return only with the hand-back, so they are still down.
  EXPECT_FALSE(team.wall1->activeSelf());
}

}  // namespace
}  // namespace tl
