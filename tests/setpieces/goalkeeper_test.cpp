// The goalkeepers' guarding step: the dive tables and their boundaries, the shot range, the catch
// and its 2 s rules, the hold and the hand-over to the goal kick, coming out and the frontal save
// with the clock running or stopped, the computer keeper's pause during set pieces, and the guard
// steps, stance and walk home far from a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "match/scene_contract.h"
#include "platform/log.h"
#include "setpieces/keeper_fixture.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

constexpr float kKeeperFrame = 1.0f / 60.0f;  // seconds
constexpr const char* kLowLeft = "portero_despeje_lateral_izquierdo_raso";
constexpr const char* kHighLeft = "portero_despeje_lateral_izquierdo_alto";
constexpr const char* kLowRight = "portero_despeje_lateral_derecho_raso";
constexpr const char* kHighRight = "portero_despeje_lateral_derecho_alto";
constexpr const char* kFrontal = "portero_parada_frontal_rasa";

enum class Keeper { User, Computer, Pg };

KeeperGuard& Add(KeeperFixture& f, Keeper k) {
  switch (k) {
    case Keeper::User:
      return f.UserKeeper();
    case Keeper::Computer:
      return f.ComputerKeeper();
    case Keeper::Pg:
      break;
  }
  return f.AddKeeper<pg, PlayerGolieKick>("pg keeper", kUserKeeperHome, 90.0f);
}

// x of a ball `ahead` units in front of the keeper, towards the middle of the pitch.
float Ahead(const KeeperGuard& keeper, float ahead) {
  const float x = keeper.transform().position().x;
  return x < 0.0f ? x + ahead : x - ahead;
}

// z of a ball `offset` units to the keeper's right, as the dive and guard-step table reads the side
// offset: the keeper at the -x end faces +x, so his right is -z; the one at the +x end faces -x.
float Across(const KeeperGuard& keeper, float offset) {
  return keeper.transform().position().z + (keeper.transform().position().x < 0.0f ? -offset : offset);
}

// Speed along the keeper's own right axis over the last frame.
float SidewaysSpeed(const KeeperGuard& keeper, const Vector3& before) {
  return Dot(keeper.transform().position() - before, keeper.transform().right()) / kKeeperFrame;
}

// ---- dives ---------------------------------------------------------------------------------------

struct DiveCase {
  const char* name;
  Keeper keeper;
  float dz;  // how far to the keeper's right the ball is (keeper z minus ball z at the -x end)
  float y;   // ball height
  bool kicked;
  const char* clip;  // nullptr: no dive
  float speed;       // units per second along his right
};

void PrintTo(const DiveCase& c, std::ostream* os) {
  *os << c.name;
}

class DiveTest : public ::testing::TestWithParam<DiveCase> {};

TEST_P(DiveTest, TheDiveFollowsTheSideOffsetAndHeightOfTheShot) {
  const DiveCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  f.PutBall({Ahead(keeper, 3.0f), c.y, Across(keeper, c.dz)}, c.kicked);
  KeeperFixture::StopClips(keeper);
  const Vector3 before = keeper.transform().position();
  f.Step();

  if (c.clip == nullptr) {
    EXPECT_EQ(KeeperFixture::KeeperClip(keeper), "") << "straight at him: no dive";
  } else {
    EXPECT_EQ(KeeperFixture::KeeperClip(keeper), c.clip);
  }
  EXPECT_NEAR(SidewaysSpeed(keeper, before), c.speed, 1e-2f);
  EXPECT_FALSE(f.ball().ownerPlayer) << "3 units away is out of reach";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DiveTest,
    ::testing::Values(
        DiveCase{"UserLowLeft", Keeper::User, -0.26f, 0.2f, true, kLowLeft, -5.0f},
        DiveCase{"UserLowAtExactlyAQuarterIsStraight", Keeper::User, -0.25f, 0.2f, true, nullptr, 0.0f},
        DiveCase{"UserHalfHighIsHighAndNeedsMoreOffset", Keeper::User, -0.3f, 0.5f, true, nullptr, 0.0f},
        DiveCase{"UserJustBelowHalfIsLow", Keeper::User, -0.3f, 0.49f, true, kLowLeft, -5.0f},
        DiveCase{"UserHighLeft", Keeper::User, -0.36f, 0.5f, true, kHighLeft, -8.0f},
        DiveCase{"UserLowRight", Keeper::User, 0.26f, 0.2f, true, kLowRight, 5.0f},
        DiveCase{"UserLowRightAtExactlyAQuarter", Keeper::User, 0.25f, 0.2f, true, nullptr, 0.0f},
        DiveCase{"UserHighRight", Keeper::User, 0.36f, 1.0f, true, kHighRight, 8.0f},
        DiveCase{"UserHighRightAtExactlyTheOffset", Keeper::User, 0.35f, 1.0f, true, nullptr, 0.0f},
        DiveCase{"ComputerLowLeft", Keeper::Computer, -0.21f, 0.2f, true, kLowLeft, -2.0f},
        DiveCase{"ComputerAtExactlyTheOffset", Keeper::Computer, -0.2f, 0.2f, true, nullptr, 0.0f},
        DiveCase{"ComputerHighLeft", Keeper::Computer, -0.21f, 1.0f, true, kHighLeft, -2.0f},
        DiveCase{"ComputerLowRight", Keeper::Computer, 0.21f, 0.2f, true, kLowRight, 2.0f},
        DiveCase{"ComputerHighRight", Keeper::Computer, 0.21f, 1.0f, true, kHighRight, 2.0f},
        DiveCase{"PgHasNoLowDiveToHisLeft", Keeper::Pg, -0.26f, 0.2f, true, nullptr, 0.0f},
        DiveCase{"PgHighLeft", Keeper::Pg, -0.36f, 1.0f, true, kHighLeft, -8.0f},
        DiveCase{"PgDivesAtABallNobodyKicked", Keeper::Pg, 0.26f, 0.2f, false, kLowRight, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Goalkeeper, ADiveUnderWayIsNotRestartedButTheKeeperKeepsMovingTheNewWay) {
  KeeperFixture f;
  PlayerGolie& keeper = f.UserKeeper();
  f.Step();
  KeeperFixture::Clips(keeper).Play(kLowRight);
  f.PutBall({Ahead(keeper, 3.0f), 0.2f, Across(keeper, -0.3f)}, true);  // low, to his left
  const Vector3 before = keeper.transform().position();
  f.Step();
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper), kLowRight);
  EXPECT_NEAR(SidewaysSpeed(keeper, before), -5.0f, 1e-2f);
}

struct RangeCase {
  const char* name;
  Keeper keeper;
  float dx;  // along the pitch
  float dz;  // how far to the keeper's right the ball is
  bool dives;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class ShotRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ShotRangeTest, AKickedBallCountsAsAShotOnlyWithinTheKeepersRange) {
  const RangeCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  f.PutBall({Ahead(keeper, c.dx), 0.0f, Across(keeper, c.dz)}, true);
  KeeperFixture::StopClips(keeper);
  f.Step();
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper) == kLowRight, c.dives) << KeeperFixture::KeeperClip(keeper);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotRangeTest,
    ::testing::Values(RangeCase{"UserAtExactlyTen", Keeper::User, 8.0f, 6.0f, true},
                      RangeCase{"UserJustBeyondTen", Keeper::User, 8.1f, 6.0f, false},
                      RangeCase{"ComputerAtExactlyFive", Keeper::Computer, 4.0f, 3.0f, true},
                      RangeCase{"ComputerJustBeyondFive", Keeper::Computer, 4.1f, 3.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- catching and holding ------------------------------------------------------------------------

struct CatchCase {
  const char* name;
  Keeper keeper;
  float waitFirst;  // seconds between the keeper's start and the shot
  float distance;   // of the shot straight at him
  bool caught;
};

void PrintTo(const CatchCase& c, std::ostream* os) {
  *os << c.name;
}

class CatchTest : public ::testing::TestWithParam<CatchCase> {};

TEST_P(CatchTest, AShotStraightAtTheKeeperIsCaughtWithinHisReach) {
  const CatchCase c = GetParam();
  KeeperFixture f;
  f.Seconds(2.5f);  // past the ball's own 2 s rule for a grab
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  const float started = keeper.timeSinceCaught;
  EXPECT_FLOAT_EQ(started, f.now()) << "the catch time starts at the start time";
  f.Seconds(c.waitFirst);
  f.PutBall({Ahead(keeper, c.distance), 0.3f, 0.0f}, true);
  f.Step();

  EXPECT_EQ(f.ball().ownerPlayer == keeper.LeftHand.get(), c.caught);
  EXPECT_EQ(keeper.playStandAnimation, c.caught);
  EXPECT_EQ(f.ball().isKicked, !c.caught);
  if (c.caught) {
    EXPECT_FLOAT_EQ(keeper.timeSinceCaught, f.now());
    f.record().IsGameReady = true;
    f.Step();
    EXPECT_FALSE(f.record().IsGameReady) << "nobody may take the ball from the keeper's hand";
    f.Step();
    ExpectNear(f.ballTransform().position(), keeper.LeftHand->position());
  } else {
    EXPECT_FLOAT_EQ(keeper.timeSinceCaught, started);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CatchTest,
    ::testing::Values(CatchCase{"UserWithinReach", Keeper::User, 2.1f, 0.7f, true},
                      CatchCase{"UserJustOutOfReach", Keeper::User, 2.1f, 0.8f, false},
                      CatchCase{"UserNotInHisFirstTwoSeconds", Keeper::User, 1.5f, 0.5f, false},
                      CatchCase{"PgNotInHisFirstTwoSeconds", Keeper::Pg, 1.5f, 0.5f, false},
                      CatchCase{"ComputerAtOnceAndFromFarther", Keeper::Computer, 0.0f, 2.4f, true},
                      CatchCase{"ComputerNotFromTwoAndAHalf", Keeper::Computer, 0.0f, 2.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Goalkeeper, ACatchTheBallRefusesStillStampsTheCatchTime) {
  KeeperFixture f;
  f.Seconds(2.5f);
  PlayerGolie& keeper = f.UserKeeper();
  f.Step();
  f.Seconds(2.1f);
  f.ball().SetFree();  // just released: the ball refuses any grab for 2 s
  f.PutBall({Ahead(keeper, 0.5f), 0.3f, 0.0f}, true);
  f.Step();
  EXPECT_FALSE(f.ball().ownerPlayer);
  EXPECT_FLOAT_EQ(keeper.timeSinceCaught, f.now());
  EXPECT_TRUE(keeper.playStandAnimation);
}

struct HoldCase {
  const char* name;
  Keeper keeper;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
  *os << c.name;
}

class HoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldTest, ACaughtBallIsHeldTwoSecondsThenTheKeeperTakesHisGoalKick) {
  KeeperFixture f(0.25f);  // frames that land on exactly two seconds
  f.Seconds(2.5f);
  KeeperGuard& keeper = Add(f, GetParam().keeper);
  f.Step();
  f.Seconds(2.25f);
  f.PutBall({Ahead(keeper, 0.5f), 0.3f, 0.0f}, true);
  f.Step();
  ASSERT_EQ(f.ball().ownerPlayer, keeper.LeftHand.get());
  const float caughtAt = keeper.timeSinceCaught;

  f.Step();
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper), "portero_levanta_balon") << "he picks the ball up";
  EXPECT_FALSE(keeper.playStandAnimation);
  EXPECT_FALSE(keeper.anim);

  KeeperKick* kick = keeper.gameObject().GetComponent<KeeperKick>();
  while (f.now() - caughtAt < 2.0f) f.Step();
  ASSERT_FLOAT_EQ(f.now() - caughtAt, 2.0f);
  EXPECT_EQ(f.ball().ownerPlayer, keeper.LeftHand.get()) << "held exactly 2 s: not yet released";
  EXPECT_TRUE(keeper.enabled());
  EXPECT_FALSE(kick->enabled());

  f.Step();
  EXPECT_FALSE(f.ball().ownerPlayer);
  EXPECT_FALSE(f.ball().isKicked);
  EXPECT_FALSE(keeper.enabled()) << "guarding hands over to the goal kick";
  EXPECT_TRUE(kick->enabled());
}

INSTANTIATE_TEST_SUITE_P(Keepers, HoldTest,
                         ::testing::Values(HoldCase{"User", Keeper::User},
                                           HoldCase{"Computer", Keeper::Computer},
                                           HoldCase{"Pg", Keeper::Pg}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the computer's keeper during set pieces -------------------------------------------------------

struct SetPieceCase {
  const char* name;
  bool GameManager::*flag;
  bool guards;
};

void PrintTo(const SetPieceCase& c, std::ostream* os) {
  *os << c.name;
}

class ComputerKeeperSetPieceTest : public ::testing::TestWithParam<SetPieceCase> {};

TEST_P(ComputerKeeperSetPieceTest, DuringTheUsersCornerOrAnyThrowInHeOnlyKeepsTheBallOutOfPlay) {
  const SetPieceCase c = GetParam();
  KeeperFixture f;
  f.Seconds(2.5f);
  OpponentGolie& keeper = f.ComputerKeeper();
  f.Step();
  f.record().*c.flag = true;
  f.PutBall({Ahead(keeper, 2.0f), 0.2f, Across(keeper, 0.3f)}, true);  // a shot to his right, within reach
  KeeperFixture::StopClips(keeper);
  const Vector3 before = keeper.transform().position();
  f.Step();
  EXPECT_EQ(f.ball().ownerPlayer == keeper.LeftHand.get(), c.guards);
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper) == kLowRight, c.guards);
  if (!c.guards) ExpectNear(keeper.transform().position(), before);

  // Holding the ball he still keeps play stopped, and he never lets go while the set piece lasts.
  f.ball().ownerPlayer = keeper.LeftHand.get();
  f.record().IsGameReady = true;
  f.Seconds(2.5f);
  EXPECT_FALSE(f.record().IsGameReady);
  EXPECT_EQ(f.ball().ownerPlayer == keeper.LeftHand.get(), !c.guards);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ComputerKeeperSetPieceTest,
    ::testing::Values(SetPieceCase{"UsersCorner", &GameManager::PlayerGotCornerKick, false},
                      SetPieceCase{"UsersThrowIn", &GameManager::OpponentMadeFoul, false},
                      SetPieceCase{"ComputersThrowIn", &GameManager::PlayerMadeFoul, false},
                      SetPieceCase{"ComputersOwnCorner", &GameManager::OpponentGotCornerKick, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a loose ball in the area --------------------------------------------------------------------

struct AreaCase {
  const char* name;
  Keeper keeper;
  bool clockRuns;
  const char* clip;  // "" when he does nothing
  bool runs;         // moves towards the ball at 5 units per second
};

void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.name;
}

class ComingOutTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ComingOutTest, TheKeeperComesOutForALooseBallInHisAreaWhileTheClockRuns) {
  const AreaCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  f.record().isTimeActive = c.clockRuns;
  const Vector3 ball{c.keeper == Keeper::Computer ? 44.0f : -40.5f, 1.0f, 3.0f};  // bouncing
  f.PutBall(ball);
  KeeperFixture::StopClips(keeper);
  const Vector3 before = keeper.transform().position();
  f.Step();
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper), c.clip);
  const Vector3 moved = keeper.transform().position() - before;
  if (c.runs) {
    EXPECT_NEAR(keeper.transform().rotation().x, 0.0f, 1e-6f)
        << "he turns without leaning towards a high ball";
    EXPECT_NEAR(Magnitude(moved), 5.0f * kKeeperFrame, 1e-4f);
    EXPECT_GT(Dot(Normalize(moved), Normalize(Vector3{ball.x, 0.0f, ball.z} - before)), 0.9999f);
  } else {
    EXPECT_NEAR(Magnitude(moved), 0.0f, 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComingOutTest,
    ::testing::Values(AreaCase{"UserWithTheClock", Keeper::User, true, "corriendo", true},
                      AreaCase{"UserStandsWhileTheClockStands", Keeper::User, false, "", false},
                      AreaCase{"ComputerWithTheClock", Keeper::Computer, true, "corriendo", true},
                      AreaCase{"ComputerIdlesWhileTheClockStands", Keeper::Computer, false, "reposo", false},
                      AreaCase{"PgComesOutWithoutTheClock", Keeper::Pg, false, "corriendo", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A ball lying beyond the boards behind a goal (over them, in the first row of the stand) draws
// each keeper out up to the boards, not into them (the random-touch soak had the user's keeper
// walk into the boards after a ball behind his goal).
TEST(Goalkeeper, AKeeperRunningAtABallBehindHisGoalStopsInsideTheBoards) {
  const struct {
    const char* name;
    Keeper keeper;
    Vector3 ball;  // beyond the boards, at rest
  } cases[] = {
      {"the user's keeper, a ball behind his goal", Keeper::User, {-60.2f, 0.16f, 2.0f}},
      {"the computer's keeper, a ball behind his goal", Keeper::Computer, {60.2f, 0.16f, 2.0f}},
      {"the computer's keeper, a ball by the corner flag", Keeper::Computer, {57.0f, 0.16f, 42.3f}},
  };
  for (const auto& c : cases) {
    KeeperFixture f;
    KeeperGuard& keeper = Add(f, c.keeper);
    f.Step();
    f.record().isTimeActive = true;
    f.match.ballBody->useGravity = false;
    f.PutBall(c.ball);
    const Vector3 home = keeper.transform().position();
    // However the run ends (a ball in reach is caught and kicked out), he never stands beyond them.
    float farthestX = 0.0f, farthestZ = 0.0f, farthestOut = 0.0f;
    for (int frame = 0; frame < 12 * 60; ++frame) {
      f.Step();
      const Vector3 at = keeper.transform().position();
      farthestX = std::max(farthestX, std::abs(at.x));
      farthestZ = std::max(farthestZ, std::abs(at.z));
      farthestOut = std::max(farthestOut, Distance(at, home));
    }
    EXPECT_LE(farthestX, contract::kBoardsHalfLength - contract::kBodyHalfWidth + 1e-3f) << c.name;
    EXPECT_LE(farthestZ, contract::kBoardsHalfWidth - contract::kBodyHalfWidth + 1e-3f) << c.name;
    EXPECT_GT(farthestOut, 2.0f) << c.name << ": he came out for the ball";
  }
}

TEST(Goalkeeper, TheUsersKeeperComesOutOnlyForABallBetweenThePosts) {
  KeeperFixture f;
  PlayerGolie& keeper = f.UserKeeper();
  f.Step();
  f.PutBall({-45.0f, 0.0f, 16.0f});
  KeeperFixture::StopClips(keeper);
  f.Step();
  EXPECT_NE(KeeperFixture::KeeperClip(keeper), "corriendo");
  ExpectNear(keeper.transform().position(), kUserKeeperHome);
}

struct FrontalCase {
  const char* name;
  Keeper keeper;
  float waitFirst;  // seconds between the keeper's start and the ball's arrival
  float distance;
  bool saves;
  bool catches;
  bool logs;
};

void PrintTo(const FrontalCase& c, std::ostream* os) {
  *os << c.name;
}

class FrontalSaveTest : public ::testing::TestWithParam<FrontalCase> {};

TEST_P(FrontalSaveTest, ABallAtHisFeetGetsTheFrontalSaveAndIsCaughtTheFrameAfter) {
  const FrontalCase c = GetParam();
  KeeperFixture f;
  f.Seconds(2.5f);
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  f.Seconds(c.waitFirst);
  f.PutBall({Ahead(keeper, c.distance), 0.0f, 0.0f});
  KeeperFixture::StopClips(keeper);
  const Vector3 before = keeper.transform().position();
  f.Step();
  ExpectNear(keeper.transform().position(), before);
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper), c.saves ? kFrontal : "");
  EXPECT_EQ(keeper.anim, c.saves);
  f.Step();
  EXPECT_EQ(f.ball().ownerPlayer == keeper.LeftHand.get(), c.catches);
  EXPECT_EQ(f.match.engine().log().Contains("case333333"), c.logs);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrontalSaveTest,
    ::testing::Values(
        FrontalCase{"UserCloserThanOne", Keeper::User, 2.1f, 0.9f, true, true, true},
        FrontalCase{"UserCannotCatchInHisFirstTwoSeconds", Keeper::User, 1.0f, 0.9f, true, false, false},
        FrontalCase{"UserAtExactlyOneDoesNothing", Keeper::User, 2.1f, 1.0f, false, false, false},
        FrontalCase{"ComputerAtExactlyOne", Keeper::Computer, 2.1f, 1.0f, true, true, false},
        FrontalCase{"ComputerCatchesAtOnce", Keeper::Computer, 0.0f, 0.9f, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- far from a shot -----------------------------------------------------------------------------

struct GuardCase {
  const char* name;
  Keeper keeper;
  Vector3 ball;
  const char* clip;
  float speed;  // along his right
  bool home;    // back on his start position
};

void PrintTo(const GuardCase& c, std::ostream* os) {
  *os << c.name;
}

class GuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardTest, FarFromAShotTheKeeperStepsAcrossHisGoalMouthOrGoesHome) {
  const GuardCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& keeper = Add(f, c.keeper);
  f.Step();
  f.PutBall(c.ball);
  keeper.transform().SetPosition(keeper.InitialPosition +
                                 Vector3{0.0f, 0.7f, 0.5f});  // off his line, in the air
  keeper.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  KeeperFixture::StopClips(keeper);
  const Vector3 before = keeper.transform().position();
  f.Step();
  EXPECT_EQ(KeeperFixture::KeeperClip(keeper), c.clip);
  EXPECT_EQ(keeper.transform().position().y, 0.0f) << "keepers stay on the pitch surface";
  if (c.home) {
    ExpectNear(keeper.transform().position(), keeper.InitialPosition);
    EXPECT_LT(Angle(keeper.transform().rotation(), keeper.InitialRotation), 0.01f);
  } else {
    EXPECT_NEAR(SidewaysSpeed(keeper, {before.x, 0.0f, before.z}), c.speed, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardTest,
    ::testing::Values(
        GuardCase{
            "UserStepsLeft", Keeper::User, {-36.0f, 0.0f, 2.0f}, "portero_guardia_izquierda", -2.0f, false},
        GuardCase{
            "UserStepsRight", Keeper::User, {-36.0f, 0.0f, -1.0f}, "portero_guardia_derecha", 2.0f, false},
        GuardCase{"UserStandsGuardOutsideTheMouth",
                  Keeper::User,
                  {-36.0f, 0.0f, 3.4f},
                  "portero_guardia_reposo",
                  0.0f,
                  false},
        GuardCase{"UserGoesHomeFromTheGuardLine", Keeper::User, {-34.0f, 0.0f, 2.0f}, "reposo", 0.0f, true},
        // He faces -x: a ball at smaller z is on his left.
        GuardCase{"ComputerStepsLeft",
                  Keeper::Computer,
                  {36.0f, 0.0f, -2.0f},
                  "portero_guardia_izquierda",
                  -2.0f,
                  false},
        GuardCase{"ComputerStepsRight",
                  Keeper::Computer,
                  {36.0f, 0.0f, 2.0f},
                  "portero_guardia_derecha",
                  2.0f,
                  false},
        GuardCase{"ComputerGoesHome", Keeper::Computer, {0.0f, 0.0f, 0.0f}, "reposo", 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both keepers go the ball's way across their goal mouth, diving at a shot and stepping while it is
// near, whichever end they guard.
TEST(Goalkeeper, EachKeeperMovesTowardsTheBallsSideOfHisGoal) {
  for (const Keeper which : {Keeper::User, Keeper::Computer})
    for (const float side : {-1.0f, 1.0f})
      for (const bool shot : {true, false}) {
        KeeperFixture f;
        KeeperGuard& keeper = Add(f, which);
        f.Step();
        const float x = keeper.transform().position().x;
        const float ballX = shot ? Ahead(keeper, 3.0f) : (x < 0.0f ? -36.0f : 36.0f);
        f.PutBall({ballX, 0.2f, keeper.transform().position().z + side * (shot ? 0.5f : 2.0f)}, shot);
        KeeperFixture::StopClips(keeper);
        const float before = keeper.transform().position().z;
        f.Step();
        EXPECT_GT((keeper.transform().position().z - before) * side, 0.0f)
            << (which == Keeper::User ? "user's" : "computer's") << " keeper, ball at "
            << (side > 0 ? "+z" : "-z") << (shot ? ", a shot" : ", near his line");
      }
}

}  // namespace
}  // namespace tl
