/*
 * Checks who may take the ball and when, and how it then moves, rests or stops, on a match scene
 * stepped through simulated time. Most tests start with the match ready, the opening waits over
 * and gravity off for the ball. They add carriers, ask for the ball with SetOwnerIfPossible or
 * tackle for it with SetOwner, and step time between requests. A release blocks plain requests for
 * one second and tackles for two, and a tackle blocks the next one for two, so the order of calls
 * and steps decides each result.
 */
#include "match/ball_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/game_manager.h"
#include "match/moving_flag.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

// A carrier whose running the test decides, as Player and AI_DefenderScript report theirs.
class RunningSpy : public Behaviour, public MovingFlag {
 public:
  // Standing is the default, so a test has to switch the running on.
  bool running = false;
  bool isMovingNow() const override { return running; }
};

// A live match scene in which more than two seconds have passed, so that no timing rule is
// still running from the start.
class BallTest : public ::testing::Test {
 protected:
  // The match must be ready, since an outfield owner loses the ball when it is not. The 2.1
  // seconds outlast the longest wait, the two seconds for tackles. Without gravity the ball keeps
  // the height and velocity a test gives it.
  BallTest() {
    fixture.match().IsGameReady = true;
    fixture.runner().StepSeconds(2.1f);
    fixture.ballBody->useGravity = false;
  }
  BallScript& ball() { return *fixture.ballScript; }
  // The ball records its owner as a transform, so that is what the tests compare. The tag matters
  // as much as the name: "Hand" is treated differently from the outfield tags.
  Transform* Carrier(const std::string& name, const std::string& tag = "Player",
                     const Vector3& at = Vector3(1.0f, 0.0f, 0.0f)) {
    return &fixture.AddPlayer(name, tag, at).transform();
  }
  void Seconds(float s) { fixture.runner().StepSeconds(s); }

  MatchFixture fixture;
};

// Measured from the release, the passer asks at 0.9 seconds and is refused, and the mate asks at
// 1.1 and gets the ball. The passer's second request comes in the same frame and fails because the
// ball is now owned.
TEST_F(BallTest, ReleasedBallCannotBeTakenForOneSecond) {
  Transform* passer = Carrier("passer");
  Transform* mate = Carrier("mate");
  ball().SetOwnerIfPossible(passer);
  ASSERT_EQ(ball().ownerPlayer, passer);
  EXPECT_EQ(ball().lastOwnerTag, "Player");

  ball().SetFree();
  Seconds(0.9f);
  ball().SetOwnerIfPossible(passer);
  EXPECT_FALSE(ball().ownerPlayer) << "the passer must not pick his own pass up again";
  Seconds(0.2f);
  ball().SetOwnerIfPossible(mate);
  ball().SetOwnerIfPossible(passer);
  EXPECT_EQ(ball().ownerPlayer, mate) << "the first request of the frame wins";
}

struct TackleCase {
  const char* name;
  bool afterTackle;  // else after a release
};

class BallTackleTiming : public BallTest, public ::testing::WithParamInterface<TackleCase> {};

// Both routes end with the holder on the ball and the two seconds just started. The tackler is
// refused at 1.9 seconds and succeeds at 2.1.
TEST_P(BallTackleTiming, NobodyCanTackleForTwoSecondsAfterAReleaseOrATackle) {
  Transform* holder = Carrier("holder");
  Transform* tackler = Carrier("tackler", "ComputerPlayer");
  if (GetParam().afterTackle) {
    // On a free ball SetOwner is granted too, and it starts the wait just as taking it from
    // somebody does.
    ball().SetOwner(holder);
  } else {
    ball().SetOwnerIfPossible(holder);
    // Puts the first taking well in the past, so the refusal at 1.9 seconds can only come from the
    // release that follows.
    Seconds(2.1f);
    ball().SetFree();
    // Written straight to the field, because a request this soon after SetFree would be refused
    // for a second.
    ball().ownerPlayer = holder;  // picked up again at once, as a throw-in taker is given it
  }
  ASSERT_EQ(ball().ownerPlayer, holder);
  Seconds(1.9f);
  ball().SetOwner(tackler);
  EXPECT_EQ(ball().ownerPlayer, holder);
  Seconds(0.2f);
  ball().SetOwner(tackler);
  EXPECT_EQ(ball().ownerPlayer, tackler);
  EXPECT_EQ(ball().lastOwnerTag, "ComputerPlayer");
  // No time has passed since the tackler's success, so the former holder cannot win the ball
  // straight back.
  ball().SetOwner(holder);
  EXPECT_EQ(ball().ownerPlayer, tackler) << "a tackle restarts the two seconds";
}

INSTANTIATE_TEST_SUITE_P(Timings, BallTackleTiming,
                         ::testing::Values(TackleCase{"AfterATackle", true},
                                           TackleCase{"AfterARelease", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
  const char* name;
  const char* requesterTag;
  bool tackle;  // SetOwner, else SetOwnerIfPossible
  bool takesBall;
  // The value of isKicked after the request, which can change even when the ball does not.
  bool stillKicked;
};

class BallRequestOnOwnedBall : public BallTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(BallRequestOnOwnedBall, OnlyATackleByAPlayerTakesAnOwnedBall) {
  const RequestCase c = GetParam();
  Transform* holder = Carrier("holder");
  Transform* requester = Carrier("requester", c.requesterTag);
  // A plain taking does not start the two-second wait, so the tackle below can succeed in the same
  // frame.
  ball().SetOwnerIfPossible(holder);
  // Set after the holder has the ball, so that only the second request can clear it.
  ball().isKicked = true;
  if (c.tackle)
    ball().SetOwner(requester);
  else
    ball().SetOwnerIfPossible(requester);
  EXPECT_EQ(ball().ownerPlayer, c.takesBall ? requester : holder);
  EXPECT_EQ(ball().isKicked, c.stillKicked);
  EXPECT_EQ(ball().lastOwnerTag, c.takesBall ? c.requesterTag : "Player");
}

// On an owned ball a hand changes nothing, whether it asks or tackles. Another player's plain
// request leaves the owner in place but still clears isKicked; his tackle does both, taking the
// ball and clearing the flag.
INSTANTIATE_TEST_SUITE_P(Requests, BallRequestOnOwnedBall,
                         ::testing::Values(RequestCase{"HandAsking", "Hand", false, false, true},
                                           RequestCase{"HandCatching", "Hand", true, false, true},
                                           RequestCase{"PlayerAsking", "ComputerPlayer", false, false, false},
                                           RequestCase{"PlayerTackling", "ComputerPlayer", true, true,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused "HandCatching" case: with no owner in the way the same call gives
// the hand the ball, and this time isKicked is cleared.
TEST_F(BallTest, AKeeperCatchesAFreeBallWithHisHand) {
  Transform* hand = Carrier("hand", "Hand");
  ball().isKicked = true;
  ball().SetOwner(hand);
  EXPECT_EQ(ball().ownerPlayer, hand);
  EXPECT_FALSE(ball().isKicked);
}

struct StoppageCase {
  const char* name;
  const char* ownerTag;
  bool keepsBall;
};

class BallWhenPlayStops : public BallTest, public ::testing::WithParamInterface<StoppageCase> {};

TEST_P(BallWhenPlayStops, OutfieldOwnerLosesTheBallButAKeeperHoldsItInHisHand) {
  const StoppageCase c = GetParam();
  // Away from the origin and above the ground, so the ball can match this position only by being
  // carried there.
  Transform* owner = Carrier("owner", c.ownerTag, Vector3(3.0f, 1.2f, -2.0f));
  ball().SetOwner(owner);
  fixture.match().IsGameReady = false;
  fixture.Step();
  EXPECT_EQ(bool(ball().ownerPlayer), c.keepsBall);
  if (c.keepsBall) {
    // Exactly at the hand, without the half unit ahead that an outfield player's ball has in play.
    EXPECT_EQ(fixture.ball->transform().position(), owner->position());
  } else {
    // Losing the ball to a stoppage counts as a release at the current time, so the wait before
    // the next taking runs from here.
    EXPECT_FLOAT_EQ(ball().lastReleaseTime(), fixture.engine().time().time);
  }
}

INSTANTIATE_TEST_SUITE_P(Owners, BallWhenPlayStops,
                         ::testing::Values(StoppageCase{"Outfield", "Player", false},
                                           StoppageCase{"Keeper", "Hand", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CarryCase {
  const char* name;
  bool throwIn;  // a touch-line flag is set
  // Added to a base that depends on the case: the owner's position at a throw-in, otherwise his x
  // and z with the ball's own height.
  Vector3 expectedOffset;
};

class BallCarried : public BallTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(BallCarried, BallSitsHalfAUnitAheadInPlayAndInTheHandsAtAThrowIn) {
  const CarryCase c = GetParam();
  // Turned 90 degrees he faces +x, so half a unit ahead is 0.5 in x. In play the ball goes to
  // (4.5, 0.3, 2), at a throw-in to (4, 1.5, 2).
  Transform* owner = &fixture.AddPlayer("owner", "Player", Vector3(4.0f, 1.5f, 2.0f), 90.0f).transform();
  // A height unlike the owner's 1.5 shows whose height the ball keeps.
  fixture.ball->transform().SetPosition(Vector3(0.0f, 0.3f, 0.0f));
  ball().SetOwner(owner);
  fixture.match().OpponentMadeFoul = c.throwIn;
  fixture.Step();
  const Vector3 at = fixture.ball->transform().position();
  const Vector3 base = c.throwIn ? owner->position() : Vector3(4.0f, 0.3f, 2.0f);
  EXPECT_NEAR(at.x, base.x + c.expectedOffset.x, 1e-4f);
  EXPECT_NEAR(at.y, base.y + c.expectedOffset.y, 1e-4f);
  EXPECT_NEAR(at.z, base.z + c.expectedOffset.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Carrying, BallCarried,
                         ::testing::Values(CarryCase{"InPlayAheadAlongHisFacing", false,
                                                     Vector3(0.5f, 0.0f, 0.0f)},
                                           CarryCase{"ThrowInExactlyAtTheOwner", true, Vector3(0.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, BallRollsAtTheFeetOfARunningCarrierOnly) {
  GameObject& runner = fixture.AddPlayer("runner", "Player", Vector3(2.0f, 0.0f, 0.0f));
  RunningSpy& spy = runner.AddComponent<RunningSpy>();
  ball().SetOwner(&runner.transform());
  const Quaternion still = fixture.ball->transform().rotation();
  fixture.Step(3);
  EXPECT_EQ(fixture.ball->transform().rotation(), still);
  spy.running = true;
  fixture.Step(6);  // 6 frames of 350 degrees a second: 35 degrees about his right
  // The turn since the first reading, with the starting rotation taken out, so the angle and axis
  // do not depend on how the ball lay before.
  const Quaternion turn = glm::inverse(still) * fixture.ball->transform().rotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 35.0f, 0.1f);
  // Only the line of the axis is checked here, as abs drops its sign; the next check settles the
  // direction.
  EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-3f);
  // Forwards, as a dribbled ball turns: its top goes the way the carrier faces (+z).
  EXPECT_GT((turn * vec3::up).z, 0.5f);
  // Handed to a team-mate who stands, it stops turning though the first still runs; and turns
  // again once it is back with the runner.
  GameObject& stander = fixture.AddPlayer("stander", "Player", Vector3(-20.0f, 0.0f, 10.0f));
  stander.AddComponent<RunningSpy>();
  Seconds(2.1f);  // past the delay between one taking of the ball and the next
  ball().SetOwner(&stander.transform());
  ASSERT_EQ(ball().ownerPlayer, &stander.transform());
  // The reading is taken one frame after the handover, so whatever that frame does to the ball is
  // not mistaken for rolling.
  fixture.Step(1);
  const Quaternion handed = fixture.ball->transform().rotation();
  fixture.Step(3);
  EXPECT_EQ(fixture.ball->transform().rotation(), handed) << "the stander's ball turned";
  Seconds(2.1f);
  ball().SetOwner(&runner.transform());
  ASSERT_EQ(ball().ownerPlayer, &runner.transform());
  fixture.Step(1);
  const Quaternion back = fixture.ball->transform().rotation();
  fixture.Step(3);
  EXPECT_NE(fixture.ball->transform().rotation(), back) << "the runner's ball stood still";
}

// The second round frees the ball from the first round's taker, and 2.1 seconds cover both the
// one-second and the two-second wait. The velocities are set only after that, and no step follows
// the taking, so it must be the taking itself that stops the ball.
TEST_F(BallTest, AGrantedBallStopsDead) {
  for (bool tackle : {false, true}) {
    SCOPED_TRACE(tackle ? "taken by a tackle" : "taken when free");
    Transform* taker = Carrier(tackle ? "tackler" : "taker");
    ball().SetFree();
    Seconds(2.1f);
    fixture.ballBody->SetVelocity({6.0f, 1.0f, -3.0f});
    fixture.ballBody->SetAngularVelocity({4.0f, 0.0f, 2.0f});
    if (tackle)
      ball().SetOwner(taker);
    else
      ball().SetOwnerIfPossible(taker);
    ASSERT_EQ(ball().ownerPlayer, taker);
    EXPECT_EQ(fixture.ballBody->velocity(), vec3::zero);
    EXPECT_EQ(fixture.ballBody->angularVelocity(), vec3::zero);
  }
}

// The velocity (30, 0, 40) has length 50 and is scaled by 20/50 to (12, 0, 16). The ratio z to x
// stays 4 to 3, which a cap on each axis separately would change to 1.
TEST_F(BallTest, SpeedIsCappedAtTwentyInTheSameDirection) {
  // Lifted clear of the ground so that no contact slows or turns it.
  fixture.ball->transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  fixture.ballBody->SetVelocity(Vector3(30.0f, 0.0f, 40.0f));
  fixture.Step();
  const Vector3 v = fixture.ballBody->velocity();
  EXPECT_NEAR(glm::length(v), 20.0f, 1e-3f);
  EXPECT_NEAR(v.z / v.x, 40.0f / 30.0f, 1e-3f);
}

struct ClampCase {
  float height;
  float expected;
};

class BallGroundClamp : public BallTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BallGroundClamp, BallSunkBelowTheGroundIsPutBackAboveIt) {
  fixture.ballBody->isKinematic = true;  // no ground contact: only the ball's own rule moves it
  fixture.ball->transform().SetPosition(Vector3(5.0f, GetParam().height, -3.0f));
  fixture.Step();
  EXPECT_EQ(fixture.ball->transform().position(), Vector3(5.0f, GetParam().expected, -3.0f));
}

// The ball at -0.2 is lifted to 0.15, while -0.1 is left alone: being slightly below zero is
// tolerated, and the height it is put back to is not the limit that triggers it. With no name
// function given, GoogleTest numbers these cases from 0.
INSTANTIATE_TEST_SUITE_P(Heights, BallGroundClamp,
                         ::testing::Values(ClampCase{-0.2f, 0.15f}, ClampCase{-0.1f, -0.1f},
                                           ClampCase{0.16f, 0.16f}));

// Everything the placement must undo is set first: an owner, the kicked flag, a velocity and a far
// position. The checks follow without a step, so the call has to do it all at once.
TEST_F(BallTest, PlacementPutsAStillFreeBallOnTheCentreSpotAndRestartsTheTimer) {
  Transform* owner = Carrier("owner");
  ball().SetOwner(owner);
  ball().isKicked = true;
  fixture.ballBody->SetVelocity(Vector3(5.0f, 1.0f, 0.0f));
  fixture.ball->transform().SetPosition(Vector3(50.0f, 1.0f, 3.0f));
  ball().PlaceOnInitialPositon();
  EXPECT_FALSE(ball().ownerPlayer);
  EXPECT_FALSE(ball().isKicked);
  // Cleared along with the owner, so no side counts as the last to have had the ball.
  EXPECT_EQ(ball().lastOwnerTag, "");
  EXPECT_EQ(fixture.ballBody->velocity(), Vector3(0.0f));
  EXPECT_NEAR(glm::distance(fixture.ball->transform().position(), Vector3(0.0f, 0.16f, 0.0f)), 0.0f, 1e-3f);
  // Placement counts as a release, so a request in the same frame is refused although the ball is
  // free.
  ball().SetOwnerIfPossible(owner);
  EXPECT_FALSE(ball().ownerPlayer) << "the kick-off taker waits a second like everyone";
}

TEST(BallScriptNaming, BallNamesItsObjectBall) {
  MatchFixture fixture;
  EXPECT_EQ(fixture.ball->name(), "Ball");
  // Compares addresses: the lookup by tag must return the very object the fixture holds, whatever
  // its name is.
  EXPECT_EQ(fixture.scene().FindWithTag("TheSoccerBall"), fixture.ball.get());
}

}  // namespace
}  // namespace tl
