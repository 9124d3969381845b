// Goal kicks: the goal-miss volumes that hand a keeper his kick-out, and the kick-out itself: its
// wait while the clock stands, the set-up on the spot, the run-up, the single kick at half way,
// the hand-back to guarding and play going live a second after the kick.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/audio.h"
#include "setpieces/keeper_fixture.h"
#include "setpieces/opponent_goal_miss_trigger.h"
#include "setpieces/player_goal_miss_trigger.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr float kBallMass = 10.0f;      // as the match fixture sets up the ball

// The pg variant stands in for the user's keeper at the user's end.
enum class End { User, Computer, UserWithPg };

KeeperGuard& AddKeeper(KeeperFixture& f, End end) {
  if (end == End::User) return f.UserKeeper();
  if (end == End::UserWithPg) return f.AddKeeper<pg, PlayerGolieKick>("pg keeper", kUserKeeperHome, 90.0f);
  return f.ComputerKeeper();
}

// ---- goal-miss volumes ---------------------------------------------------------------------------

struct MissCase {
  const char* name;
  End end;
  const char* enteringTag;
  bool switches;
};

void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.name;
}

class GoalMissTest : public ::testing::TestWithParam<MissCase> {};

TEST_P(GoalMissTest, ABallInTheGoalMissVolumeStopsAndGivesThatEndsKeeperAGoalKick) {
  const MissCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& keeper = AddKeeper(f, c.end);
  const float x = c.end == End::Computer ? 58.0f : -58.0f;
  GameObject& volume = f.match.scene().CreateObject("goal miss");
  volume.transform().SetPosition({x, 1.5f, 0.0f});
  BoxCollider& box = volume.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {2.0f, 3.0f, 12.0f};
  GoalMissTrigger* trigger = nullptr;
  if (c.end == End::Computer)
    trigger = &volume.AddComponent<OpponentGoalMissTrigger>();
  else
    trigger = &volume.AddComponent<PlayerGoalMissTrigger>();
  trigger->Golie = &keeper.gameObject();
  f.Step();
  EXPECT_EQ(trigger->ballScript.get(), &f.ball());

  Rigidbody* body = f.match.ballBody.get();
  if (std::string(c.enteringTag) != "TheSoccerBall") {
    GameObject& other = f.match.scene().CreateObject("other body");
    other.SetTag(c.enteringTag);
    body = &other.AddComponent<Rigidbody>();
    body->useGravity = false;
    other.AddComponent<SphereCollider>().radius = 0.3f;
  }
  f.ball().ownerPlayer = keeper.LeftHand.get();  // the volume leaves the owner alone
  body->transform().SetPosition({x, 1.0f, 1.0f});
  body->SetVelocity({0.5f, 0.0f, 0.0f});
  body->SetAngularVelocity({1.0f, 0.0f, 0.0f});
  f.Step();

  KeeperKick* kick = keeper.gameObject().GetComponent<KeeperKick>();
  EXPECT_EQ(keeper.enabled(), !c.switches);
  EXPECT_EQ(kick->enabled(), c.switches);
  EXPECT_EQ(Magnitude(body->velocity()) == 0.0f, c.switches);
  EXPECT_EQ(Magnitude(body->angularVelocity()) == 0.0f, c.switches);
  EXPECT_EQ(f.ball().ownerPlayer, keeper.LeftHand.get());
  EXPECT_FALSE(f.record().PlayerGotCornerKick) << "no corner and no set-piece flag";
  EXPECT_FALSE(f.record().OpponentGotCornerKick);
  EXPECT_FALSE(f.record().PlayerMissedGoal);
  EXPECT_FALSE(f.record().OpponentMissedGoal);
  EXPECT_FALSE(f.record().PlayerMadeFoul);
  EXPECT_FALSE(f.record().OpponentMadeFoul);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalMissTest,
    ::testing::Values(MissCase{"BallAtTheUsersEnd", End::User, "TheSoccerBall", true},
                      MissCase{"BallAtTheComputersEnd", End::Computer, "TheSoccerBall", true},
                      MissCase{"APlayerIsNoBall", End::User, "Player", false},
                      MissCase{"BallAtTheUsersEndWithPg", End::UserWithPg, "TheSoccerBall", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the kick-out --------------------------------------------------------------------------------

struct KickCase {
  const char* name;
  End end;
  Vector3 spot;
  Vector3 keeperAt;  // after the set-up
  float finishAt;    // normalised time of the clip
};

void PrintTo(const KickCase& c, std::ostream* os) {
  *os << c.name;
}

class GoalKickTest : public ::testing::TestWithParam<KickCase> {};

TEST_P(GoalKickTest, TheKeeperSetsUpRunsUpKicksOnceAndHandsBackWhilePlayGoesLiveASecondAfterTheKick) {
  const KickCase c = GetParam();
  KeeperFixture f;
  KeeperGuard& guard = AddKeeper(f, c.end);
  KeeperKick& kick = *guard.gameObject().GetComponent<KeeperKick>();
  Animation& clips = KeeperFixture::Clips(kick);
  f.Step();
  f.PutBall({10.0f, 0.16f, 5.0f});
  f.record().isTimeActive = false;
  f.record().IsGameReady = false;
  guard.SetEnabled(false);
  kick.SetEnabled(true);
  const Vector3 keeperBefore = kick.transform().position();

  // The clock stands: the kick-out waits.
  f.Step(30);
  EXPECT_FALSE(kick.kickTheBall);
  ExpectNear(f.ballTransform().position(), {10.0f, 0.16f, 5.0f});
  ExpectNear(kick.transform().position(), keeperBefore);
  ExpectNear(kick.ballPosition, c.spot);

  // Set-up in the first running frame.
  f.record().isTimeActive = true;
  f.Step();
  EXPECT_TRUE(kick.kickTheBall);
  ExpectNear(f.ballTransform().position(), c.spot);
  ExpectNear(kick.transform().position(), c.keeperAt);
  ExpectNear(kick.transform().forward(), {c.end == End::Computer ? -1.0f : 1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(clips.IsPlaying("reposo"));
  EXPECT_FALSE(clips.IsPlaying("saque_esquina"));

  f.Step();
  ASSERT_TRUE(clips.IsPlaying("saque_esquina"));
  f.Step(5);
  const Vector3 runFrom = kick.transform().position();
  f.Step();
  EXPECT_NEAR(Distance(kick.transform().position(), runFrom), 2.2f * kFrame, 1e-4f) << "the run-up";

  // A stoppage during the run-up holds the keeper where he is.
  f.record().isTimeActive = false;
  const Vector3 pausedAt = kick.transform().position();
  f.Step(6);
  ExpectNear(kick.transform().position(), pausedAt);
  f.record().isTimeActive = true;

  // The clip moves on after the frame's updates, so a frame's kick-out sees the time reached by
  // the frame before.
  float kickedAt = -1.0f;
  float finishedAt = -1.0f;
  float liveAt = -1.0f;
  float seenBefore = 0.0f;
  for (int i = 0; i < 300 && (finishedAt < 0.0f || liveAt < 0.0f); ++i) {
    const float seen = clips["saque_esquina"].normalizedTime();
    f.Step();
    if (kickedAt < 0.0f && Magnitude(f.match.ballBody->velocity()) > 0.0f) {
      kickedAt = f.now();
      EXPECT_LT(seenBefore, 0.5f);
      EXPECT_GE(seen, 0.5f) << "the kick comes at half way";
      const Vector3 v = f.match.ballBody->velocity();
      const float horizontal = std::hypot(v.x, v.z);
      EXPECT_NEAR(std::atan2(v.y, horizontal) * kRadToDeg, 30.0f, 0.1f) << "lifted 30 degrees";
      EXPECT_NEAR(Magnitude(v), 2000.0f / kBallMass, 0.01f)
          << "an impulse of 2000, before the ball's speed cap";
      EXPECT_GT(v.x * kick.transform().forward().x, 0.0f) << "up the pitch";
      EXPECT_TRUE(kick.ballKicked);
    }
    if (finishedAt < 0.0f && !kick.enabled()) {
      finishedAt = f.now();
      EXPECT_LT(seenBefore, c.finishAt);
      EXPECT_GE(seen, c.finishAt);
      EXPECT_TRUE(guard.enabled()) << "guarding again in the same frame";
      EXPECT_FALSE(kick.kickTheBall);
      EXPECT_FALSE(kick.ballKicked);
      EXPECT_FALSE(f.ball().ownerPlayer);
    }
    if (liveAt < 0.0f && f.record().IsGameReady) liveAt = f.now();
    seenBefore = seen;
  }
  ASSERT_GT(kickedAt, 0.0f);
  ASSERT_GT(finishedAt, 0.0f);
  ASSERT_GT(liveAt, 0.0f);
  EXPECT_NEAR(finishedAt - kickedAt, (c.finishAt - 0.5f) * kKickClipLength, 2.0f * kFrame);
  EXPECT_NEAR(liveAt - kickedAt, 1.0f, kFrame + 1e-4f)
      << "play is live 1 s after the kick, not at the finish";
  EXPECT_EQ(f.match.sounds().StartCount("kick"), 1) << "one kick per kick-out";
}

// The half runs out between the kick and play going live: play stays stopped after the whistle,
// and the clock stands at the half's end (a cup soak had the clock run on to 2702).
TEST(GoalKick, AKickOutAtTheWhistleDoesNotStartPlayAgain) {
  KeeperFixture f;
  KeeperGuard& guard = AddKeeper(f, End::User);
  KeeperKick& kick = *guard.gameObject().GetComponent<KeeperKick>();
  f.Step();
  f.record().isTimeActive = true;
  f.record().IsGameReady = false;
  guard.SetEnabled(false);
  kick.SetEnabled(true);
  for (int i = 0; i < 300 && !kick.ballKicked; ++i) f.Step();
  ASSERT_TRUE(kick.ballKicked);
  f.record().GameTime = 2701;
  for (int i = 0; i < 120; ++i) {
    f.Step();
    ASSERT_FALSE(f.record().IsGameReady) << "live " << i << " frames after the whistle";
  }
  EXPECT_EQ(f.record().GameTime, 2701);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GoalKickTest,
    ::testing::Values(KickCase{"User", End::User, {-48.0f, 0.15773f, 0.0f}, {-51.0f, 0.0f, 0.0f}, 0.7f},
                      KickCase{"Computer", End::Computer, {48.0f, 0.15773f, 0.0f}, {51.0f, 0.0f, 0.0f}, 0.6f},
                      KickCase{"PgIsSwitchedBackOnLikeTheKeeperItReplaces",
                               End::UserWithPg,
                               {-48.0f, 0.15773f, 0.0f},
                               {-51.0f, 0.0f, 0.0f},
                               0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
