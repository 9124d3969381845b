// The computer players' passes and shots: the pass target, the impulses and lifts by role, the
// striker's pass speed, the defender's skip of a ball in flight and several kicks pending at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ai_team_fixture.h"
#include "platform/audio.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

// Dividing a kick's impulse by this gives the ball's change of speed. The force helper's test at
// the end implies a mass of 10, so an impulse of 1200 means 120 units per second.
constexpr float kBallMass = AiTeamFixture::kBallMass;

// Elevation above the horizontal: the y part of a unit vector is the sine of that angle, so the
// result doesn't depend on how hard the ball was hit.
float LiftDegrees(const Vector3& v) {
  return std::asin(Normalize(v).y) * kRadToDeg;
}

// Heading on the pitch with the height dropped, so a lifted shot and a flat line to the goal can
// be compared directly.
Vector3 Level(const Vector3& v) {
  return Normalize(Vector3(v.x, 0.0f, v.z));
}

// ---- the pass target -----------------------------------------------------------------------------

struct Mate {
  Role role;
  Vector3 at;
};

struct TargetCase {
  const char* name;
  // With this stance a mate's z is its distance ahead of the passer, and its x only says how far
  // to the side it stands.
  Role passer;  // at the origin, facing +z
  std::vector<Mate> mates;
  // The test handles a negative value and returns before it indexes mates with this.
  int chosen;  // index into mates, -1 for none
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as TargetCase.
void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name;
}

class AiPassTargetTest : public ::testing::TestWithParam<TargetCase> {};

// The passer gets one ordinary step, is then frozen, turned back to +z and handed the ball, and
// its pass coroutine is run directly. That way the result depends on the choice of mate alone and
// not on the decision to pass.
TEST_P(AiPassTargetTest, ThePassGoesLevelToTheTeamMateFarthestAheadAlongTheFacing) {
  const TargetCase& c = GetParam();
  AiTeamFixture team;
  AiOutfieldPlayer& passer = team.Add(c.passer, {0.0f, 0.0f, 0.0f}, 0.0f);
  // The team-mates are only tagged objects: they stand exactly where they are put.
  for (const Mate& m : c.mates) team.match.AddPlayer(AiTeamFixture::kTeamName, RoleTag(m.role), m.at);
  team.PlaceBall({-60.0f, 0.0f, 0.0f});  // beyond every role's stretch: nobody moves
  team.Step();
  passer.SetEnabled(false);                               // its routine alone acts
  passer.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // it had turned to face the ball
  team.PlaceBall({0.0f, 0.0f, 0.5f}, &passer);
  // The coroutine runs up to its first wait inside this call, which is why the clip can be checked
  // below without another step.
  passer.StartCoroutine(passer.MakeAPass());

  // Half a second outlasts the 0.3 s wind-up, so a kick wrongly started without a target would
  // have shown by the time these checks run.
  if (c.chosen < 0) {
    team.Seconds(0.5f);
    EXPECT_EQ(team.ball().ownerPlayer, &passer.transform()) << "the passer keeps the ball";
    ExpectNear(team.ballBody().velocity(), Vector3(0.0f));
    EXPECT_EQ(team.match.sounds().StartCount("kick"), 0);
    // The striker looks for a team-mate before its clip, the others after theirs.
    EXPECT_EQ(AiTeamFixture::Playing(passer, "pase"), c.passer != Role::Striker);
    return;
  }
  EXPECT_TRUE(AiTeamFixture::Playing(passer, "pase"));
  const float startedAt = team.now();
  const Vector3 v = team.NextKick();
  // The kick lands on a whole simulation step, hence the tolerance of one step around the 0.3 s
  // wind-up.
  EXPECT_NEAR(team.now() - startedAt, 0.3f, team.dt() + 1e-4f);
  EXPECT_FALSE(team.ball().ownerPlayer);
  EXPECT_FALSE(team.ball().isKicked) << "a pass is no shot";
  // The mate's position serves as the direction only because the passer stands at the origin.
  ExpectNear(Normalize(v), Level(c.mates[c.chosen].at), 1e-4f);
  ExpectNear(passer.transform().forward(), Level(c.mates[c.chosen].at), 1e-4f);
  const float impulse = c.passer == Role::Striker ? 1200.0f : c.passer == Role::Midfielder ? 300.0f : 1000.0f;
  EXPECT_NEAR(Magnitude(v), impulse / kBallMass, 1e-3f);
  // The defender's pass makes no kick sound, unlike those of the other two roles.
  EXPECT_EQ(team.match.sounds().StartCount("kick"), c.passer == Role::Defender ? 0 : 1);
}

// The cases pin the rule from both sides. A mate at z = -1 is refused and one at -0.99 accepted; z
// = 8 beats 6 even though it is 20 to the side. On equal z the earlier mate wins, except that a
// defender prefers another defender to a midfielder listed before it.
INSTANTIATE_TEST_SUITE_P(
    Scores, AiPassTargetTest,
    ::testing::Values(
        TargetCase{"ExactlyOneBehindIsNever", Role::Striker, {{Role::Striker, {0.0f, 0.0f, -1.0f}}}, -1},
        TargetCase{"JustUnderOneBehindIs",
                   Role::Striker,
                   {{Role::Striker, {0.0f, 0.0f, -1.0f}}, {Role::Striker, {0.0f, 0.0f, -0.99f}}},
                   1},
        TargetCase{"FarthestAheadWhateverTheSide",
                   Role::Striker,
                   {{Role::Striker, {0.0f, 0.0f, 2.0f}},
                    {Role::Striker, {20.0f, 0.0f, 8.0f}},
                    {Role::Striker, {-1.0f, 0.0f, 6.0f}}},
                   1},
        TargetCase{"OnATieTheEarlier",
                   Role::Striker,
                   {{Role::Striker, {3.0f, 0.0f, 5.0f}}, {Role::Striker, {-3.0f, 0.0f, 5.0f}}},
                   0},
        TargetCase{"OnlyItsOwnRole",
                   Role::Midfielder,
                   {{Role::Striker, {0.0f, 0.0f, 20.0f}}, {Role::Midfielder, {4.0f, 0.0f, 3.0f}}},
                   1},
        TargetCase{"MidfielderWithItsOnlyMateThreeBehind",
                   Role::Midfielder,
                   {{Role::Midfielder, {0.0f, 0.0f, -3.0f}}},
                   -1},
        TargetCase{"DefenderBeforeMidfielderOnATie",
                   Role::Defender,
                   {{Role::Midfielder, {-2.0f, 0.0f, 4.0f}}, {Role::Defender, {2.0f, 0.0f, 4.0f}}},
                   1},
        TargetCase{"MidfielderAheadOfTheDefenders",
                   Role::Defender,
                   {{Role::Defender, {0.0f, 0.0f, 2.0f}}, {Role::Midfielder, {1.0f, 0.0f, 6.0f}}},
                   1},
        TargetCase{"DefenderWithNobodyAhead", Role::Defender, {{Role::Midfielder, {0.0f, 0.0f, -1.5f}}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the striker's pass speed --------------------------------------------------------------------

TEST(AiStrikerPass, TheFirstPassGoesAt1200AndOnesFromThreeSecondsAfterItAt1500) {
  AiTeamFixture team;
  AI_Striker& striker = team.Add<AI_Striker>({0.0f, 0.0f, 0.0f}, 90.0f);
  team.match.AddPlayer(AiTeamFixture::kTeamName, "AIStriker", {10.0f, 0.0f, 0.0f});
  team.Step();
  striker.SetEnabled(false);
  EXPECT_EQ(AI_Striker::opponentPassSpeed, 1200.0f);

  // Hands the striker the ball afresh, since the previous kick took it away, and multiplies the
  // speed by the mass to get back the impulse.
  auto pass = [&] {
    team.PlaceBall({0.5f, 0.0f, 0.0f}, &striker);
    striker.MakeAPassMethod();
    return Magnitude(team.NextKick()) * kBallMass;
  };
  EXPECT_NEAR(pass(), 1200.0f, 0.1f);
  const float firstKick = team.now();
  team.Seconds(1.0f);
  EXPECT_NEAR(pass(), 1200.0f, 0.1f) << "within 3 s of the first";
  ASSERT_TRUE(team.match.runner().StepUntil([] { return AI_Striker::opponentPassSpeed == 1500.0f; }, 180));
  // The three seconds count from the first kick. The second pass is kicked about 1.3 s later, so a
  // clock restarted by it would change the speed near 4.3 s and fail here.
  EXPECT_NEAR(team.now() - firstKick, 3.0f, 1.5f * team.dt());
  EXPECT_NEAR(pass(), 1500.0f, 0.1f);

  // Every striker's start-up puts the speed back.
  team.Add<AI_Striker>({-30.0f, 0.0f, 0.0f});
  // The new striker's start-up runs in this step. The speed is a static member, so the reset
  // applies to the first striker as well.
  team.Step();
  EXPECT_EQ(AI_Striker::opponentPassSpeed, 1200.0f);
}

// The ball lies far from the striker so that the two possible origins give different headings:
// from the striker to the mate is (10, 10) in x and z, about (0.71, 0.71) as a unit vector, while
// from the ball it would be (30, 4.5), about (0.99, 0.15).
TEST(AiStrikerPass, MakeAPassMethodTakesTheBallFromWhoeverHoldsItWhereverItIs) {
  AiTeamFixture team;
  AI_Striker& striker = team.Add<AI_Striker>({0.0f, 0.0f, 0.0f}, 90.0f);
  team.match.AddPlayer(AiTeamFixture::kTeamName, "AIStriker", {10.0f, 0.0f, 10.0f});
  GameObject& user = team.AddUser("user", {-20.0f, 0.0f, 5.0f});
  team.Step();
  striker.SetEnabled(false);
  team.PlaceBall({-20.0f, 0.0f, 5.5f}, &user.transform());

  striker.MakeAPassMethod();
  EXPECT_TRUE(AiTeamFixture::Playing(striker, "pase"));
  const Vector3 v = team.NextKick();
  EXPECT_FALSE(team.ball().ownerPlayer);
  ExpectNear(Normalize(v), Level({10.0f, 0.0f, 10.0f}), 1e-4f);  // from the striker towards its mate
}

// ---- shots ---------------------------------------------------------------------------------------

struct ShotCase {
  Role role;
  Vector3 at;  // beyond the role's shot line, nobody near
  // Degrees above the horizontal, as LiftDegrees() measures them.
  float lift;
  float impulse;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
  *os << RoleName(c.role);
}

class AiShotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(AiShotTest, TheHolderBeyondItsShotLineShootsAtTheGoalLiftedByItsRolesAngle) {
  const ShotCase& c = GetParam();
  AiTeamFixture team;
  AiOutfieldPlayer& shooter = team.Add(c.role, c.at);
  team.Step();
  // Read after the first step, because the shooter may have moved from c.at; both the ball's place
  // and the expected heading are taken from here.
  const Vector3 from = shooter.transform().position();
  team.PlaceBall(from + Vector3(-0.5f, 0.0f, 0.0f), &shooter);
  team.Step();
  EXPECT_TRUE(AiTeamFixture::Playing(shooter, "tiro"));

  const Vector3 v = team.NextKick();
  EXPECT_NEAR(Magnitude(v), c.impulse / kBallMass, 1e-3f);
  EXPECT_NEAR(LiftDegrees(v), c.lift, 0.01f);
  // The goal's centre is at x = -55, z = 0. Lift is checked separately above, so only the heading
  // matters here.
  ExpectNear(Level(v), Level(Vector3(-55.0f, 0.0f, 0.0f) - from), 1e-3f);
  EXPECT_TRUE(team.ball().isKicked);
  EXPECT_FALSE(team.ball().ownerPlayer);
  EXPECT_GE(team.match.sounds().StartCount("kick"), 1);
}

// Together with the next test these positions bracket the shot lines: the striker shoots from x =
// -38.5 but not from -37.9, the midfielder from -32.5 but not from -31.9.
INSTANTIATE_TEST_SUITE_P(Roles, AiShotTest,
                         ::testing::Values(ShotCase{Role::Striker, {-38.5f, 0.0f, 5.0f}, 5.0f, 150.0f},
                                           ShotCase{Role::Midfielder, {-32.5f, 0.0f, 5.0f}, 20.0f, 150.0f},
                                           ShotCase{Role::Defender, {29.5f, 0.0f, 5.0f}, 40.0f, 2500.0f}),
                         [](const auto& info) { return std::string(RoleName(info.param.role)); });

TEST(AiShot, NoShotShortOfTheLine) {
  const std::vector<std::pair<Role, float>> cases{{Role::Striker, -37.9f}, {Role::Midfielder, -31.9f}};
  for (const auto& [role, x] : cases) {
    SCOPED_TRACE(RoleName(role));
    AiTeamFixture team;
    AiOutfieldPlayer& holder = team.Add(role, {x, 0.0f, 5.0f}, 90.0f);
    team.Step();
    team.PlaceBall(holder.transform().position() + Vector3(0.5f, 0.0f, 0.0f), &holder);
    team.Step();
    EXPECT_FALSE(AiTeamFixture::Playing(holder, "tiro"));
  }
}

TEST(AiShot, TheDefenderClearsAsSoonAsItsPassClockRunsOutButNotWhilePlayStands) {
  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    AiTeamFixture team;
    AI_DefenderScript& d = team.Add<AI_DefenderScript>({45.0f, 0.0f, 5.0f});
    team.Step();
    team.record().IsGameReady = ready;
    team.PlaceBall({44.5f, 0.0f, 5.0f}, &d);
    d.Update();  // by hand: while play stands the ball lets go of its holder in its own frame
    // The clock is below zero in both runs after the single update, so IsGameReady alone decides
    // whether the clip starts.
    EXPECT_LT(d.GetTimeToPass(), 0.0f);
    EXPECT_EQ(AiTeamFixture::Playing(d, "tiro"), ready);
    // The defender carries the ball also while play stands: home then, with home's own height.
    EXPECT_TRUE(d.isMoving);
    ExpectNear(d.GetTargetPosition(), ready ? Vector3(-55.0f, 0.0f, 0.0f) : d.GetInitialPosition());
  }
}

TEST(AiShot, TheDefendersShotLeavesABallInFlightAlone) {
  for (const bool inFlight : {true, false}) {
    SCOPED_TRACE(inFlight ? "in flight" : "not in flight");
    AiTeamFixture team;
    AI_DefenderScript& d = team.Add<AI_DefenderScript>({45.0f, 0.0f, 5.0f});
    team.Step();
    d.SetEnabled(false);
    team.PlaceBall({44.5f, 0.0f, 5.0f}, &d);
    // Set by hand while the defender still owns the ball, so the flag is the only difference
    // between the two runs.
    team.ball().isKicked = inFlight;
    d.StartCoroutine(d.KickTheBall());
    EXPECT_EQ(AiTeamFixture::Playing(d, "tiro"), !inFlight);
    team.Seconds(0.5f);
    // In flight, the defender keeps the ball and no push comes; otherwise the kick has released it
    // within the half second.
    EXPECT_EQ(team.ball().ownerPlayer == &d.transform(), inFlight);
    EXPECT_EQ(Magnitude(team.ballBody().velocity()) > 1.0f, !inFlight);
  }
}

// ---- several kicks pending -----------------------------------------------------------------------

TEST(AiPending, EveryPassStartedDuringTheWindUpPushesTheBallOnceMore) {
  AiTeamFixture team;
  AI_MidfielderScript& passer = team.Add<AI_MidfielderScript>({10.0f, 0.0f, 0.0f});
  team.match.AddPlayer(AiTeamFixture::kTeamName, "AIMidfiielder", {0.0f, 0.0f, 0.0f});
  team.AddUser("user", {10.0f, 0.0f, 1.5f});
  team.Step();
  team.PlaceBall({9.5f, 0.0f, 0.0f}, &passer);
  team.Seconds(1.0f);

  // A pass was started on every frame of the first wind-up, and each one kicked when it ended.
  const int kicks = team.match.sounds().StartCount("kick");
  // The count comes from the sounds, one for each midfielder pass. With a step of 0.02 s the
  // wind-up spans 15 frames and at least 14 kicks are required; the one to spare absorbs rounding
  // at the ends.
  EXPECT_GE(kicks, static_cast<int>(0.3f / team.dt()) - 1);
  // A single pass of 300 / 10 = 30 already exceeds the cap of 20, so the final speed can't tell
  // how many pushes there were.
  EXPECT_LE(Magnitude(team.ballBody().velocity()), 20.0f + 1e-3f) << "the ball caps the sum";
  EXPECT_LT(team.ballBody().velocity().x, 0.0f);
}

// ---- the midfielder's force helper ---------------------------------------------------------------

TEST(AiMidfielder, GetForceFromScalesTheXAndYStepByTheBallsMass) {
  AiTeamFixture team;
  AI_MidfielderScript& m = team.Add<AI_MidfielderScript>({0.0f, 0.0f, 20.0f});
  team.Step();
  // The step is (3, 4, 97). The z part is dropped and the rest multiplied by the mass of 10,
  // giving (30, 40); the large z difference would expose any use of it.
  const Vector2 force = m.GetForceFrom({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 100.0f});
  EXPECT_EQ(force, Vector2(30.0f, 40.0f));
}

}  // namespace
}  // namespace tl
