// The computer players' three movements by role: the stretches of the pitch they act in, the support
// spots, the press cycle of the chase, the carry, the steering (turn throttle, arrival) and the clips.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ai_team_fixture.h"
#include "match/scene_contract.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// ---- stretches of the pitch ----------------------------------------------------------------------

struct BandCase {
  Role role;
  float ballX;
  bool chases;    // the controllable player runs at the free ball, else home
  bool supports;  // the other one runs to its support spot, else home
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << RoleName(c.role) << " at " << c.ballX;
}

class AiBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(AiBandTest, EachRoleChasesAndSupportsOnlyWhileTheBallIsInItsStretch) {
  const BandCase& c = GetParam();
  AiTeamFixture team;
  team.PlaceBall({c.ballX, 0.0f, 0.0f});
  AiOutfieldPlayer& supporter = team.Add(c.role, {c.ballX, 0.0f, 30.0f});
  AiOutfieldPlayer& chaser = team.Add(c.role, {c.ballX + 3.0f, 0.0f, 4.0f});
  team.Step();
  ASSERT_EQ(chaser.ControllablePlayer(), &chaser.transform());

  ExpectNear(chaser.GetTargetPosition(),
             c.chases ? Vector3(c.ballX, 0.0f, 0.0f) : chaser.GetInitialPosition());
  // The supporter holds slot 1: 5 units behind a ball nobody holds and 15 (defenders 5) to +z.
  const float side = c.role == Role::Defender ? 5.0f : 15.0f;
  ExpectNear(supporter.GetTargetPosition(),
             c.supports ? Vector3(c.ballX + 5.0f, 0.0f, side) : supporter.GetInitialPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Edges, AiBandTest,
    ::testing::Values(
        BandCase{Role::Striker, -0.01f, true, true}, BandCase{Role::Striker, 0.0f, false, true},
        BandCase{Role::Striker, -54.9f, true, false}, BandCase{Role::Striker, -55.0f, false, false},
        BandCase{Role::Striker, -30.0f, true, false}, BandCase{Role::Striker, -29.9f, true, true},
        BandCase{Role::Striker, 30.0f, false, false}, BandCase{Role::Midfielder, 29.9f, true, true},
        BandCase{Role::Midfielder, 30.0f, false, false}, BandCase{Role::Midfielder, -29.9f, true, true},
        BandCase{Role::Midfielder, -30.0f, false, false}, BandCase{Role::Defender, 28.5f, true, true},
        BandCase{Role::Defender, 28.0f, false, false}, BandCase{Role::Defender, 54.0f, true, true}),
    [](const auto& info) {
      const float x = info.param.ballX;
      std::string at = std::to_string(static_cast<int>(std::abs(x) * 100.0f));
      return std::string(RoleName(info.param.role)) + (x < 0 ? "Minus" : "Plus") + at;
    });

// ---- support spots -------------------------------------------------------------------------------

struct SupportCase {
  const char* name;
  Role role;
  bool sideHolds;  // a team-mate of another role holds the ball, else a user player
  Vector3 holder;  // the ball sits 0.5 units to +z of him
  float dx;        // the supporter's spot (slot 1) from the ball
  float dz;
  bool onTheBallsLine;  // the spot would leave -37 < z < 37: it takes the ball's z instead
};

void PrintTo(const SupportCase& c, std::ostream* os) {
  *os << c.name;
}

class AiSupportTest : public ::testing::TestWithParam<SupportCase> {};

TEST_P(AiSupportTest, TheSupportSpotFollowsTheBallByTheSlotsOffsets) {
  const SupportCase& c = GetParam();
  AiTeamFixture team;
  GameObject& holder = c.sideHolds ? team.match.AddPlayer(AiTeamFixture::kTeamName, "Untagged", c.holder)
                                   : team.AddUser("user", c.holder);
  AiOutfieldPlayer& supporter = team.Add(c.role, c.holder + Vector3(0.0f, 0.0f, -30.0f));
  AiOutfieldPlayer& other = team.Add(c.role, c.holder + Vector3(3.0f, 0.0f, 0.0f));
  team.PlaceBall(c.holder, &holder.transform());
  team.Step();
  ASSERT_EQ(other.ControllablePlayer(), &other.transform());
  ASSERT_EQ(supporter.TeamHasTheBall(), c.sideHolds);
  const Vector3 ball = team.ballAt();
  ExpectNear(supporter.GetTargetPosition(), {ball.x + c.dx, 0.0f, c.onTheBallsLine ? ball.z : ball.z + c.dz});
}

INSTANTIATE_TEST_SUITE_P(
    Spots, AiSupportTest,
    ::testing::Values(
        SupportCase{"StrikerAheadWhileItsSideHolds", Role::Striker, true, {10, 0, 0}, -5, 15, false},
        SupportCase{"StrikerBehindWhileTheUserHolds", Role::Striker, false, {10, 0, 0}, 5, 15, false},
        SupportCase{
            "StrikerOnTheBallsLineNearTheTouchLine", Role::Striker, false, {10, 0, 21.5f}, 5, 15, true},
        SupportCase{"StrikerJustInsideTheBand", Role::Striker, false, {10, 0, 21.4f}, 5, 15, false},
        SupportCase{"MidfielderAheadWhileItsSideHolds", Role::Midfielder, true, {-10, 0, 0}, -5, 15, false},
        SupportCase{"DefenderBehindWhoeverHolds", Role::Defender, true, {40, 0, 0}, 5, 5, false},
        SupportCase{
            "DefenderOnTheBallsLineNearTheTouchLine", Role::Defender, false, {40, 0, 31.5f}, 5, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the press cycle -----------------------------------------------------------------------------

struct PressCase {
  Role role;
  float ballX;
  float rest;    // seconds
  float press;   // seconds
  float offset;  // units goal-side of the ball in the rest phase
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << RoleName(c.role);
}

class AiPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(AiPressTest, AHeldBallIsShadowedGoalSideThenPressedInTurn) {
  const PressCase& c = GetParam();
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {c.ballX, 0.0f, 0.0f});
  AiOutfieldPlayer& chaser = team.Add(c.role, {c.ballX, 0.0f, 40.0f});
  team.PlaceBall({c.ballX, 0.0f, 0.0f}, &user.transform());
  const Vector3 ball{c.ballX, 0.0f, 0.5f};  // at the holder's feet
  const Vector3 restTarget = ball + Vector3(c.offset, 0.0f, 0.0f);

  // Frame times at which the target changed from one phase's to the other's.
  std::vector<float> changes;
  Vector3 last = restTarget;
  team.Step();
  const float start = team.now();
  ExpectNear(chaser.GetTargetPosition(), restTarget);
  EXPECT_FALSE(chaser.GetAttack());
  while (changes.size() < 2 && team.now() - start < c.rest + c.press + 1.0f) {
    team.Step();
    const Vector3 target = chaser.GetTargetPosition();
    if (Distance(target, last) > 1e-3f) {
      changes.push_back(team.now() - start);
      ExpectNear(target, changes.size() == 1 ? ball : restTarget);
      EXPECT_EQ(chaser.GetAttack(), changes.size() == 1);
      EXPECT_EQ(chaser.GetAttackTime(), 0.0f);
      last = target;
    }
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0], c.rest, team.dt() * 1.5f);
  EXPECT_NEAR(changes[1], c.rest + c.press, team.dt() * 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Roles, AiPressTest,
                         ::testing::Values(PressCase{Role::Striker, -20.0f, 3.0f, 4.0f, 10.0f},
                                           PressCase{Role::Midfielder, 10.0f, 3.0f, 4.0f, 10.0f},
                                           PressCase{Role::Defender, 40.0f, 4.0f, 5.0f, 5.0f}),
                         [](const auto& info) { return std::string(RoleName(info.param.role)); });

TEST(AiPress, TheClockStandsWhileTheHeldBallIsOutsideTheChaseZone) {
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {5.0f, 0.0f, 0.0f});
  AI_Striker& striker = team.Add<AI_Striker>({-5.0f, 0.0f, 30.0f});
  team.PlaceBall({5.0f, 0.0f, 0.0f}, &user.transform());
  team.Seconds(4.0f);
  EXPECT_EQ(striker.GetAttackTime(), 0.0f);
  EXPECT_FALSE(striker.GetAttack());
  ExpectNear(striker.GetTargetPosition(), striker.GetInitialPosition());
}

TEST(AiPress, AFreeBallInTheZoneIsRunAtInEitherPhase) {
  AiTeamFixture team;
  GameObject& user = team.AddUser("user", {-20.0f, 0.0f, 0.0f});
  AI_Striker& striker = team.Add<AI_Striker>({-20.0f, 0.0f, 36.0f});
  team.PlaceBall({-20.0f, 0.0f, 0.0f}, &user.transform());
  team.Seconds(1.0f);
  ASSERT_FALSE(striker.GetAttack());
  team.PlaceBall({-20.0f, 0.0f, 0.0f});
  team.Step();
  ExpectNear(striker.GetTargetPosition(), {-20.0f, 0.0f, 0.0f});  // in the rest phase
  team.Seconds(2.5f);
  ASSERT_TRUE(striker.GetAttack());
  ExpectNear(striker.GetTargetPosition(), {-20.0f, 0.0f, 0.0f});  // in the press phase
}

// A free ball beyond the boards (over them, by the stand) is run at up to the boards and no farther
// (the live-match fuzzer had a computer's player walk into the boards after the ball).
TEST(AiPress, AFreeBallBeyondTheBoardsIsRunAtUpToThem) {
  AiTeamFixture team;
  AI_Striker& striker = team.Add<AI_Striker>({-20.0f, 0.0f, 36.0f});
  team.PlaceBall({-20.0f, 0.0f, 42.5f});
  team.Seconds(5.0f);
  const Vector3 at = striker.transform().position();
  EXPECT_LE(std::abs(at.z), contract::kBoardsHalfWidth - contract::kBodyHalfWidth + 1e-3f);
  EXPECT_GT(at.z, 39.0f) << "he ran at the ball";
}

// ---- the defender's reach ------------------------------------------------------------------------

TEST(AiDefenderReach, AControllableDefenderChasesABallHeldWithinFiftyUnitsAndStandsBeyond) {
  for (const float away : {49.9f, 50.0f}) {
    SCOPED_TRACE(away);
    AiTeamFixture team;
    // Both inside the boards, which no player passes.
    GameObject& user = team.AddUser("user", {30.0f, 0.0f, -20.5f});
    const Vector3 ball{30.0f, 0.0f, -20.0f};
    AI_DefenderScript& d = team.Add<AI_DefenderScript>(ball + Vector3(0.0f, 0.0f, away));
    team.PlaceBall(ball, &user.transform());
    team.Seconds(1.0f);
    if (away < 50.0f) {
      ExpectNear(d.GetTargetPosition(), ball + Vector3(5.0f, 0.0f, 0.0f));
      EXPECT_LT(Distance(d.transform().position(), ball), away - 1.0f);
    } else {
      ExpectNear(d.transform().position(), ball + Vector3(0.0f, 0.0f, away));
    }
  }
}

// ---- steering ------------------------------------------------------------------------------------

TEST(AiSteering, ARunningPlayerTurnsAtMostOncePerThreeTenthsOfASecond) {
  AiTeamFixture team;
  // The supporter faces +x while its spot (5, 0, 15) lies to +z: it runs on along +x until its
  // first turn is due.
  AI_Striker& supporter = team.Add<AI_Striker>({0.0f, 0.0f, 15.0f}, 90.0f);
  AI_Striker& controllable = team.Add<AI_Striker>({-3.0f, 0.0f, 0.0f});
  team.PlaceBall({-12.0f, 0.0f, 0.0f});  // spot (-7, 0, 15), behind the supporter
  team.Step();
  controllable.SetEnabled(false);  // it stays the nearer to the ball
  const Vector3 first = supporter.transform().position();
  EXPECT_NEAR(first.x, 0.7f * 5.0f * team.dt(), 1e-4f) << "straight on along its facing";
  while (team.now() <= 0.3f) team.Step();
  team.Step();
  EXPECT_GT(Dot(supporter.transform().forward(), vec3::left), 0.99f) << "turned towards its spot";

  // The spot moves behind it right after a turn: it runs on as it faces for the next 0.3 s.
  const Vector3 facing = supporter.transform().forward();
  team.PlaceBall({20.0f, 0.0f, 0.0f});
  team.Seconds(0.25f);
  ExpectNear(supporter.transform().forward(), facing);
  team.Seconds(0.1f);
  EXPECT_GT(Dot(supporter.transform().forward(), vec3::right), 0.99f);
}

TEST(AiSteering, TheSupportRunEndsWithinTwoUnitsOfTheSpot) {
  for (const float away : {2.1f, 1.9f}) {
    SCOPED_TRACE(away);
    AiTeamFixture team;
    team.PlaceBall({-10.0f, 0.0f, 0.0f});  // the spot of slot 1: (-5, 0, 15)
    AI_Striker& supporter = team.Add<AI_Striker>({-5.0f, 0.0f, 15.0f + away}, 180.0f);
    team.Add<AI_Striker>({-9.0f, 0.0f, 0.0f});
    team.Step();
    EXPECT_EQ(supporter.isMoving, away > 2.0f);
    EXPECT_EQ(Distance(supporter.transform().position(), {-5.0f, 0.0f, 15.0f + away}) > 0.03f, away > 2.0f);
  }
}

TEST(AiSteering, AnArrivedPlayerTurnsLevelTowardsTheBallAtOnce) {
  for (const Role role : {Role::Striker, Role::Midfielder, Role::Defender}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.record().IsGameReady = false;  // everyone is home already
    AiOutfieldPlayer& p = team.Add(role, {10.0f, 0.0f, 10.0f}, 90.0f);
    team.PlaceBall({20.0f, 5.0f, 0.0f});  // high above the pitch
    team.Step();
    EXPECT_FALSE(p.isMoving);
    ExpectNear(p.transform().forward(), Normalize(Vector3(1.0f, 0.0f, -1.0f)), 1e-4f);
    team.PlaceBall({20.0f, 0.0f, 10.0f});
    team.Step();
    ExpectNear(p.transform().forward(), vec3::right, 1e-4f);
  }
}

TEST(AiSteering, AMidfielderStandingOnItsChaseTargetKeepsItsFacing) {
  // Above 100 frames a second a turn takes several frames, so a turn towards "no direction" shows.
  for (const Role role : {Role::Midfielder, Role::Striker}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team(1.0f / 200.0f);
    GameObject& user = team.AddUser("user", {-20.0f, 0.0f, 0.0f});
    // On its rest target: 10 units goal-side of the held ball, facing it.
    AiOutfieldPlayer& p = team.Add(role, {-10.0f, 0.0f, 0.5f});
    team.PlaceBall({-20.0f, 0.0f, 0.5f}, &user.transform());
    while (team.now() <= 0.3f) team.Step();  // up to the frame of the first throttled turn
    const float facingBall = Dot(p.transform().forward(), vec3::left);
    if (role == Role::Midfielder)
      EXPECT_GT(facingBall, 0.9999f);
    else
      EXPECT_LT(facingBall, 0.99f) << "the striker's chase has no such guard";
  }
}

TEST(AiSteering, TheDefenderHeadsHomeAtHomesOwnHeightWhilePlayStands) {
  for (const Role role : {Role::Striker, Role::Midfielder, Role::Defender}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.record().IsGameReady = false;
    AiOutfieldPlayer& supporter = team.Add(role, {40.0f, 1.0f, 20.0f});
    team.Step();
    supporter.transform().SetPosition({36.0f, 0.0f, 20.0f});
    supporter.MoveForward();
    ExpectNear(supporter.GetTargetPosition(), {40.0f, role == Role::Defender ? 1.0f : 0.0f, 20.0f});
  }
}

// ---- the carry -----------------------------------------------------------------------------------

TEST(AiCarry, TheHolderTurnsLevelToTheGoalEveryFrameAndRunsAtThreeAndAQuarterUnitsASecond) {
  // Short of their shot lines; the defender clears the ball at once unless a tackle holds it back.
  for (const Role role : {Role::Striker, Role::Midfielder}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.goal->transform().SetPosition({-55.0f, 2.0f, 0.0f});  // the goal's centre is above the pitch
    const Vector3 from{-10.0f, 0.0f, 10.0f};
    AiOutfieldPlayer& p = team.Add(role, from, 0.0f);
    team.Step();
    const Vector3 at = p.transform().position();  // the midfielder has made a step after the ball
    team.PlaceBall(at + Vector3(0.0f, 0.0f, 0.5f), &p);
    team.Step();
    const Vector3 toGoal = Normalize(Vector3(-55.0f, 0.0f, 0.0f) - at);
    ExpectNear(p.transform().forward(), toGoal, 1e-3f);
    EXPECT_TRUE(p.isMoving);
    EXPECT_TRUE(AiTeamFixture::Playing(p, "corriendo"));
    const Vector3 before = p.transform().position();
    team.Step(30);
    EXPECT_NEAR(Distance(p.transform().position(), before), 3.25f * 30.0f * team.dt(), 0.02f);
  }
}

TEST(AiCarry, TheCarrierStandsWithinHalfAUnitOfItsTargetStillCountedAsMoving) {
  for (const float away : {0.6f, 0.4f}) {
    SCOPED_TRACE(away);
    AiTeamFixture team;
    team.goal->transform().SetPosition({10.0f, 0.0f, 0.0f});
    AI_Striker& carrier = team.Add<AI_Striker>({10.0f + away, 0.0f, 0.0f});
    team.Step();
    const Vector3 from = carrier.transform().position();
    team.PlaceBall(from + Vector3(-0.5f, 0.0f, 0.0f), &carrier);
    team.Step();
    EXPECT_TRUE(carrier.isMoving);
    EXPECT_EQ(Distance(carrier.transform().position(), from) > 0.03f, away > 0.5f);
  }
}

TEST(AiCarry, NeitherTheChaseNorTheCarryMovesAPlayerWhilePaseOrTiroPlays) {
  for (const char* clip : {"pase", "tiro"}) {
    SCOPED_TRACE(clip);
    AiTeamFixture team;
    AI_Striker& carrier = team.Add<AI_Striker>({-10.0f, 0.0f, 10.0f});
    AI_Striker& chaser = team.Add<AI_Striker>({-20.0f, 0.0f, -10.0f});
    GameObject& user = team.AddUser("user", {-25.0f, 0.0f, -10.0f});
    team.Step();
    team.PlaceBall({-10.0f, 0.0f, 9.5f}, &carrier);
    carrier.gameObject().GetComponent<Animation>()->Play(clip);
    team.Step(5);
    ExpectNear(carrier.transform().position(), {-10.0f, 0.0f, 10.0f});
    EXPECT_TRUE(AiTeamFixture::Playing(carrier, clip)) << "the idle clip does not cut it short";

    team.PlaceBall({-25.0f, 0.0f, -10.0f}, &user.transform());
    chaser.gameObject().GetComponent<Animation>()->Play(clip);
    const Vector3 standing = chaser.transform().position();
    team.Step(5);
    ASSERT_EQ(chaser.ControllablePlayer(), &chaser.transform());
    ExpectNear(chaser.transform().position(), standing);
    EXPECT_TRUE(AiTeamFixture::Playing(chaser, clip));
  }
}

// ---- clips ---------------------------------------------------------------------------------------

TEST(AiClips, AFelledStrikerStandsUntilEntradaEndsWhileTheOthersRunOn) {
  for (const Role role : {Role::Striker, Role::Midfielder, Role::Defender}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.PlaceBall({40.0f, 0.0f, 0.0f});
    AiOutfieldPlayer& supporter = team.Add(role, {20.0f, 0.0f, 10.0f});
    team.Add(role, {41.0f, 0.0f, 0.0f});
    team.Step();
    // The ball out of the striker's band: every supporter heads home, 20 units away.
    supporter.transform().SetPosition({20.0f, 0.0f, 30.0f});
    supporter.gameObject().GetComponent<Animation>()->Play("entrada");
    team.Step();
    if (role == Role::Striker) {
      ExpectNear(supporter.transform().position(), {20.0f, 0.0f, 30.0f});
      EXPECT_TRUE(AiTeamFixture::Playing(supporter, "entrada"));
    } else {
      EXPECT_GT(Distance(supporter.transform().position(), {20.0f, 0.0f, 30.0f}), 0.03f);
      EXPECT_TRUE(AiTeamFixture::Playing(supporter, "corriendo")) << "which stops entrada at once";
    }
  }
}

TEST(AiClips, AFelledPlayerThatHasArrivedStandsInReposoUnlessItIsAStriker) {
  for (const Role role : {Role::Striker, Role::Midfielder, Role::Defender}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.record().IsGameReady = false;  // at home already
    AiOutfieldPlayer& p = team.Add(role, {20.0f, 0.0f, 10.0f});
    team.Step();
    p.gameObject().GetComponent<Animation>()->Play("entrada");
    team.Step();
    EXPECT_TRUE(AiTeamFixture::Playing(p, role == Role::Striker ? "entrada" : "reposo"));
  }
}

TEST(AiClips, StandingAndRunningClipsRunOnInsteadOfRestartingEveryFrame) {
  for (const Role role : {Role::Striker, Role::Midfielder, Role::Defender}) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    team.PlaceBall({40.0f, 0.0f, 0.0f});
    AiOutfieldPlayer& standing = team.Add(role, {-20.0f, 0.0f, -30.0f});  // home, out of every band
    team.record().IsGameReady = false;
    team.Seconds(0.5f);
    const Animation& clips = *standing.gameObject().GetComponent<Animation>();
    ASSERT_TRUE(clips.IsPlaying("reposo"));
    EXPECT_GT(clips.state("reposo")->time, 0.4f);
  }
  AiTeamFixture team;
  AiOutfieldPlayer& runner = team.Add(Role::Midfielder, {10.0f, 0.0f, 20.0f});
  team.Seconds(0.5f);
  const Animation& clips = *runner.gameObject().GetComponent<Animation>();
  ASSERT_TRUE(clips.IsPlaying("corriendo"));
  EXPECT_GT(clips.state("corriendo")->time, 0.4f);
}

struct SpeedCase {
  Role role;
  float ballX;
  float speed;  // units per second of the support run
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << RoleName(c.role);
}

class AiSupportSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AiSupportSpeedTest, TheSupportRunGoesAtTheRolesShareOfMoveSpeed) {
  const SpeedCase& c = GetParam();
  AiTeamFixture team;
  team.PlaceBall({c.ballX, 0.0f, 0.0f});
  AiOutfieldPlayer& supporter = team.Add(c.role, {c.ballX + 5.0f, 0.0f, 30.0f}, 180.0f);
  team.Add(c.role, {c.ballX + 3.0f, 0.0f, 0.0f});
  team.Step();
  const Vector3 from = supporter.transform().position();
  team.Step(10);  // straight on along its facing, towards its spot (turns come every 0.3 s)
  EXPECT_NEAR(Distance(supporter.transform().position(), from), c.speed * 10.0f * team.dt(), 1e-3f);
  EXPECT_EQ(supporter.GetMoveSpeed(), 5);
}

INSTANTIATE_TEST_SUITE_P(Roles, AiSupportSpeedTest,
                         ::testing::Values(SpeedCase{Role::Striker, -10.0f, 3.5f},
                                           SpeedCase{Role::Midfielder, -10.0f, 3.5f},
                                           SpeedCase{Role::Defender, 40.0f, 3.25f}),
                         [](const auto& info) { return std::string(RoleName(info.param.role)); });

TEST(AiClips, TheDefendersChaseQuickensItsBackStepsWithoutPlayingThem) {
  AiTeamFixture team;
  AI_DefenderScript& d = team.Add<AI_DefenderScript>({40.0f, 0.0f, 10.0f});
  team.PlaceBall({40.0f, 0.0f, 0.0f});
  team.Step();
  const AnimationState* backSteps = d.gameObject().GetComponent<Animation>()->state("pasos_atras");
  ASSERT_NE(backSteps, nullptr);
  EXPECT_EQ(backSteps->speed, 2.0f);
  EXPECT_FALSE(backSteps->enabled);
  EXPECT_TRUE(AiTeamFixture::Playing(d, "corriendo"));
}

}  // namespace
}  // namespace tl
