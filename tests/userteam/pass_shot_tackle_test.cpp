// The user's pass, shot and tackle: the receiver, the wind-up, the impulses, the ball's lift and the
// timing rules of the tackle and of the ball together.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/audio.h"
#include "userteam/kik.h"
#include "userteam/player.h"
#include "userteam/user_team_fixture.h"

namespace tl {
namespace {

constexpr float kBallMass = 10.0f;  // as the match fixture sets up the ball

// Steps until the ball leaves its owner, then returns the velocity the kick gave it in that frame
// (before the ball's speed cap of the next frame).
std::optional<Vector3> KickVelocity(UserTeamFixture& team, int maxFrames = 60) {
  for (int i = 0; i < maxFrames; ++i) {
    team.Step();
    if (!team.ball().ownerPlayer) return team.ballBody().velocity();
  }
  return std::nullopt;
}

// ---- pass ----------------------------------------------------------------------------------------

struct PassCase {
  const char* name;
  std::vector<Vector3> mates;  // the passer stands at the origin facing +x
  int receiver;                // index into mates, -1 for no pass
};

void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class PassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassTest, ThePassGoesToTheFurthestForwardTeamMateBetweenTwoAndEightyUnits) {
  UserTeamFixture team;
  Player& passer = team.Add("passer", {0.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  std::vector<Player*> mates;
  for (size_t i = 0; i < GetParam().mates.size(); ++i) {
    mates.push_back(&team.Add("mate" + std::to_string(i), GetParam().mates[i]));
    mates.back()->SetEnabled(false);  // they stand still, so the distances stay exact
  }
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(passer);
  team.Step();

  passer.StartCoroutine(passer.PassTheBall());
  if (GetParam().receiver < 0) {
    EXPECT_EQ(passer.GetProgress(), 0.0f);
    team.Seconds(0.5f);
    EXPECT_EQ(team.ball().ownerPlayer, &passer.transform())
        << "with nobody in range the passer keeps the ball";
    EXPECT_FALSE(passer.gameObject().GetComponent<Animation>()->IsPlaying("pase"));
    EXPECT_EQ(team.match.sounds().StartCount("kick"), 0);
    return;
  }
  EXPECT_EQ(passer.GetProgress(), 1.0f);
  EXPECT_TRUE(passer.gameObject().GetComponent<Animation>()->IsPlaying("pase"));
  const float startedAt = team.now();
  const std::optional<Vector3> v = KickVelocity(team);
  ASSERT_TRUE(v.has_value());
  EXPECT_NEAR(team.now() - startedAt, 0.3f, 1.0f / 60.0f + 1e-4f);

  const Vector3 to = GetParam().mates[GetParam().receiver];
  const float distance = Distance(to, passer.transform().position());
  EXPECT_NEAR(Magnitude(*v), distance * 95.0f / kBallMass, 0.01f) << "95 impulse units per unit of distance";
  EXPECT_GT(Dot(Normalize(*v), Normalize(to - passer.transform().position())), 0.9999f);
  EXPECT_EQ(passer.GetProgress(), 0.0f);
  EXPECT_FALSE(team.ball().isKicked) << "a pass is not a shot";
  EXPECT_EQ(team.match.sounds().StartCount("kick"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, PassTest,
    ::testing::Values(
        PassCase{"FurthestForward", {{10.0f, 0.0f, 4.0f}, {30.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 0.0f}}, 1},
        PassCase{"FurthestForwardEvenBehindThePasser", {{-10.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 3.0f}}, 1},
        PassCase{"EqualXTheEarlierWins", {{12.0f, 0.0f, -6.0f}, {12.0f, 0.0f, 6.0f}}, 0},
        PassCase{"ExactlyTwoUnitsIsTooNear", {{2.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}}, 1},
        PassCase{"ExactlyEightyUnitsIsTooFar", {{80.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 1},
        PassCase{"NobodyInRange", {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 80.0f}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- shot ----------------------------------------------------------------------------------------

TEST(Shot, TheShotGoesWhereThePlayerFacesLiftedFifteenDegreesWithAnImpulseOf2500) {
  UserTeamFixture team;
  Player& shooter = team.Add("shooter", {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(shooter);
  team.Step();

  team.Tap(shooter.GetShootButtonRect());
  EXPECT_EQ(shooter.GetProgress(), 1.0f);
  EXPECT_TRUE(shooter.gameObject().GetComponent<Animation>()->IsPlaying("tiro"));
  EXPECT_EQ(team.match.sounds().StartCount("kick"), 1) << "the shot sounds as the wind-up starts";
  const std::optional<Vector3> v = KickVelocity(team);
  ASSERT_TRUE(v.has_value());
  EXPECT_NEAR(Magnitude(*v), 2500.0f / kBallMass, 0.01f);
  const float lift = std::asin(Normalize(*v).y) * kRadToDeg;
  EXPECT_NEAR(lift, 15.0f, 0.01f);
  EXPECT_NEAR(Normalize(*v).x, std::cos(15.0f * kDegToRad), 1e-4f) << "straight ahead along +x";
  EXPECT_TRUE(team.ball().isKicked);
  EXPECT_EQ(shooter.GetProgress(), 0.0f);
}

TEST(Shot, TouchesDuringTheWindUpStartTheShotAgainWithoutSpoilingIt) {
  UserTeamFixture team;
  Player& shooter = team.Add("shooter", {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(shooter);
  team.Step();

  team.PressElsewhere(2);  // a second finger held on the screen
  team.Step();
  team.Tap(shooter.GetShootButtonRect());
  const std::optional<Vector3> v = KickVelocity(team);
  ASSERT_TRUE(v.has_value());
  EXPECT_GT(team.match.sounds().StartCount("kick"), 5) << "each frame of the wind-up restarts the routine";
  team.Seconds(0.5f);  // the repeated routines go off with no power left
  EXPECT_EQ(shooter.GetProgress(), 0.0f);
  const Vector3 flying = team.ballBody().velocity();
  EXPECT_GT(flying.x, 10.0f) << "still flying on";
  EXPECT_LE(Magnitude(flying), 20.0f + 1e-3f);
  const int sounds = team.match.sounds().StartCount("kick");
  team.Step(10);
  EXPECT_EQ(team.match.sounds().StartCount("kick"), sounds) << "once the ball has gone, no new shots start";
}

// The wind-up does not look whether the kicker still has the ball: a pass or shot beats a late
// tackle, taking the ball from whoever holds it by then.
TEST(PassAndShot, ABallTakenDuringTheWindUpIsReleasedAndKickedAllTheSame) {
  for (bool shot : {false, true}) {
    SCOPED_TRACE(shot ? "shot" : "pass");
    UserTeamFixture team;
    Player& kicker = team.Add("kicker", {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
    Player& receiver = team.Add("receiver", {10.0f, 0.0f, 0.0f});
    receiver.SetEnabled(false);
    GameObject& opponent = team.AddOpponent("opponent", {1.0f, 0.0f, 1.0f});
    team.record().IsGameReady = true;
    team.Seconds(2.2f);  // the ball's 2 s rule allows a tackle
    team.GiveBall(kicker);
    team.Step();

    kicker.StartCoroutine(shot ? kicker.KickTheBall() : kicker.PassTheBall());
    team.Step(5);
    team.ball().SetOwner(&opponent.transform());
    ASSERT_EQ(team.ball().ownerPlayer, &opponent.transform());
    const int sounds = team.match.sounds().StartCount("kick");
    std::optional<Vector3> v;
    for (int i = 0; i < 30 && !v; ++i) {
      team.Step();
      if (Magnitude(team.ballBody().velocity()) > 1.0f) v = team.ballBody().velocity();
    }
    ASSERT_TRUE(v.has_value()) << "the ball is pushed away from its new owner";
    EXPECT_FALSE(team.ball().ownerPlayer);
    EXPECT_GT(v->x, 0.0f);
    EXPECT_EQ(team.ball().isKicked, shot);
    EXPECT_EQ(team.match.sounds().StartCount("kick"), sounds + (shot ? 0 : 1))
        << "the pass sounds at the release, the shot already sounded at the wind-up";
    EXPECT_EQ(kicker.GetProgress(), 0.0f);
  }
}

TEST(Pass, AfterTheWindUpThePassAimsWhereTheReceiverHasRunTo) {
  UserTeamFixture team;
  Player& passer = team.Add("passer", {0.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  Player& receiver = team.Add("receiver", {20.0f, 0.0f, 0.0f});
  receiver.SetEnabled(false);
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(passer);
  team.Step();
  passer.StartCoroutine(passer.PassTheBall());
  receiver.transform().SetPosition({20.0f, 0.0f, 10.0f});  // he runs on during the wind-up
  const std::optional<Vector3> v = KickVelocity(team);
  ASSERT_TRUE(v.has_value());
  EXPECT_GT(Dot(Normalize(*v), Normalize(Vector3{20.0f, 0.0f, 10.0f})), 0.9999f) << "aimed at him now";
  EXPECT_NEAR(Magnitude(*v), 20.0f * 95.0f / kBallMass, 0.01f) << "with the distance of the start";
}

TEST(Shot, TheShotGoesWhereThePlayerFacesAtTheRelease) {
  UserTeamFixture team;
  Player& shooter = team.Add("shooter", {-3.0f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 90.0f);
  team.record().IsGameReady = true;
  team.Step();
  team.GiveBall(shooter);
  team.Step();
  shooter.StartCoroutine(shooter.KickTheBall());
  shooter.SetEnabled(false);                               // nothing else turns him during the wind-up
  shooter.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // turned to +z meanwhile
  const std::optional<Vector3> v = KickVelocity(team);
  ASSERT_TRUE(v.has_value());
  EXPECT_NEAR(Normalize(*v).x, 0.0f, 1e-4f);
  EXPECT_GT(v->z, 0.0f) << "along his facing at the release, not at the start";
}

TEST(Shot, HoldingKFiresTheTestShotAlongItsOwnFacing) {
  UserTeamFixture team;
  GameObject& shooter = team.scene().CreateObject("kik");
  shooter.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  UserTeamFixture::AddClips(shooter);
  kik& testShot = shooter.AddComponent<kik>();
  team.Step();
  team.input().TapKey(KeyCode::K);  // held for exactly one frame: one shot
  std::optional<Vector3> velocity;  // in the frame of the kick, before the ball caps its speed
  for (int i = 0; i < 40 && !velocity; ++i) {
    team.Step();
    if (Magnitude(team.ballBody().velocity()) > 50.0f) velocity = team.ballBody().velocity();
  }
  ASSERT_TRUE(velocity.has_value());
  EXPECT_NEAR(Magnitude(*velocity), 1500.0f / kBallMass, 0.5f);
  EXPECT_NEAR(std::asin(Normalize(*velocity).y) * kRadToDeg, 4.5f, 0.05f);
  EXPECT_GT(velocity->x, 0.0f);
  EXPECT_TRUE(team.ball().isKicked);
  EXPECT_EQ(testShot.GetProgress(), 0.0f);
  EXPECT_EQ(team.match.sounds().StartCount("kick"), 1);
}

TEST(Shot, HoldingKFiresANewTestShotEveryFrame) {
  UserTeamFixture team;
  GameObject& shooter = team.scene().CreateObject("kik");
  UserTeamFixture::AddClips(shooter);
  shooter.AddComponent<kik>();
  team.Step();
  team.input().PressKey(KeyCode::K);
  team.Step(5);
  EXPECT_EQ(team.match.sounds().StartCount("kick"), 5) << "one shot and its kick sound per frame held";
  team.input().ReleaseKey(KeyCode::K);
  team.Step(5);
  EXPECT_EQ(team.match.sounds().StartCount("kick"), 5);
}

// ---- tackle --------------------------------------------------------------------------------------

class TackleTest : public ::testing::Test {
 protected:
  TackleTest()
      : tackler(team.Add("tackler", {0.9f, 0.0f, 0.0f}, PlayerType::AttackerLeft, 270.0f)),
        opponent(team.AddOpponent("opponent", {0.0f, 0.0f, 0.0f}, 90.0f)) {
    team.record().IsGameReady = true;
    team.Step();  // the ball starts free, and the tackler runs at it
    team.GiveBall(opponent.transform());
    tackler.transform().SetPosition({0.9f, 0.0f, 0.0f});  // 0.4 units from the ball at the owner's feet
    team.Step();
  }
  void Tackle() { team.Tap(tackler.GetTackleButtonRect()); }
  bool Taken() { return team.ball().ownerPlayer == &tackler.transform(); }

  UserTeamFixture team;
  Player& tackler;
  GameObject& opponent;
};

TEST_F(TackleTest, TheTackleWaitsThreeSecondsOfItsOwnAndTheBallsTwoSecondRule) {
  Tackle();
  EXPECT_FALSE(Taken()) << "no tackle within 3 s of the start";
  const float firstTry = tackler.GetLastTackleTime();

  team.Seconds(3.2f);
  team.ball().SetFree();  // a release just now: the ball refuses tackles for 2 s
  team.GiveBall(opponent.transform());
  Tackle();
  EXPECT_FALSE(Taken());
  EXPECT_GT(tackler.GetLastTackleTime(), firstTry + 3.0f) << "a refused tackle still restarts the 3 s";
  EXPECT_TRUE(opponent.GetComponent<Animation>()->IsPlaying("entrada"))
      << "the owner is tackled all the same";

  team.Seconds(2.2f);  // the ball would allow it now, the tackler's own 3 s not yet
  Tackle();
  EXPECT_FALSE(Taken());

  team.Seconds(1.0f);
  Tackle();
  EXPECT_TRUE(Taken());
  EXPECT_TRUE(opponent.GetComponent<Animation>()->IsPlaying("entrada"));
  EXPECT_NEAR(tackler.GetLastTackleTime(), team.now(), 0.02f);
}

// The tackle acts on release, and the release is any finger that lifts while the button is held,
// wherever on the screen: another finger, or the pressing finger slid off the button first.
class TackleReleaseTest : public TackleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TackleReleaseTest, AFingerLiftedAwayFromTheHeldButtonTackles) {
  const bool slidOff = GetParam();
  team.Seconds(3.5f);
  team.Press(1, tackler.GetTackleButtonRect());
  if (!slidOff) team.PressElsewhere(2);
  team.Step();
  ASSERT_TRUE(tackler.IsTackleButtonPressed());
  if (slidOff) {
    team.input().TouchMove(1, team.engine().screen().size() * 0.5f);
    team.Step();
    ASSERT_TRUE(tackler.IsTackleButtonPressed()) << "held while the finger is off the button";
    EXPECT_FALSE(Taken());
  }
  team.Lift(slidOff ? 1 : 2);
  team.Step();
  EXPECT_FALSE(tackler.IsTackleButtonPressed());
  EXPECT_TRUE(Taken());
  EXPECT_TRUE(opponent.GetComponent<Animation>()->IsPlaying("entrada"));
}

INSTANTIATE_TEST_SUITE_P(Fingers, TackleReleaseTest, ::testing::Values(false, true), [](const auto& info) {
  return std::string(info.param ? "ThePressingFingerSlidOff" : "AnotherFinger");
});

TEST_F(TackleTest, NoTackleWhilePlayIsNotLive) {
  team.Seconds(3.5f);
  team.record().IsGameReady = false;
  team.GiveBall(opponent.transform());  // held at a restart
  Tackle();
  EXPECT_FALSE(Taken());
  EXPECT_LT(tackler.GetLastTackleTime(), 1.0f) << "no tackle at all";
  EXPECT_FALSE(opponent.GetComponent<Animation>()->IsPlaying("entrada"));
}

TEST_F(TackleTest, AnOwnerOneUnitAwayOrMoreIsOutOfReach) {
  team.Seconds(3.5f);
  opponent.transform().SetPosition({-0.15f, 0.0f, 0.0f});        // 1.05 units from the tackler
  tackler.gameObject().GetComponent<Animation>()->Play("pase");  // holds him on his spot meanwhile
  team.Step();
  Tackle();
  EXPECT_FALSE(Taken());
  EXPECT_LT(tackler.GetLastTackleTime(), 1.0f) << "out of reach is no tackle at all";
}

TEST(Tackle, APlayerNeverTacklesHisOwnTeamMate) {
  UserTeamFixture team;
  Player& owner = team.Add("owner", {-5.0f, 0.0f, 0.0f});
  Player& mate = team.Add("mate", {5.0f, 0.0f, 0.0f});
  team.record().IsGameReady = true;
  team.Seconds(3.5f);  // no timing rule holds any more
  // The mate stands nearer the ball at the owner's feet than the owner himself.
  owner.transform().SetPosition({0.0f, 0.0f, 0.0f});
  owner.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  mate.transform().SetPosition({0.9f, 0.0f, 0.0f});
  team.GiveBall(owner);
  team.Step();
  ASSERT_EQ(mate.ControllablePlayer(), &mate.transform()) << "nearer the ball than its owner";
  team.Tap(mate.GetTackleButtonRect());
  EXPECT_NE(team.ball().ownerPlayer, &mate.transform());
}

}  // namespace
}  // namespace tl
