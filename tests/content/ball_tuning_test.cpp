// The match ball's mass, drag and bounciness against one push of each of the game's impulses: the
// user's passes grow with their length and reach the receiver, his shot reaches the goal from
// outside the box, one push of the computer's pass impulses goes further the harder it is, and goal
// kicks and corners come down in play. These are single pushes on a lone ball; the computer's passes
// and shots push the ball once per frame of their wind-up in a match, and kick_measure_test.cpp
// measures every kick as it happens there.
#include <gtest/gtest.h>

#include <cmath>

#include "content/match_scene.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/static_state.h"

namespace tl {
namespace {

struct Flight {
  float firstBounceX = -1.0f;  // where it first came down after leaving the ground; -1 if it never rose
  float restX = 0.0f;          // where it lay after 12 s
  float reachedAt = -1.0f;     // seconds until it was within 3 units of `target`; -1 if never
};

// Kicks the scene's ball along +x with `impulse` lifted by `liftDegrees` and follows it.
Flight Kick(float impulse, float liftDegrees, float target = 1e9f) {
  StaticState::ResetAll();
  Flight flight;
  {
    HeadlessRunner runner;
    GameObject* ball = nullptr;
    runner.scene().Build([&] { ball = &AddMatchBall(runner.scene()); });
    runner.Step(5);
    Rigidbody& body = *ball->GetComponent<Rigidbody>();
    const float lift = liftDegrees * 3.14159265f / 180.0f;
    body.AddForce(Vector3(std::cos(lift), std::sin(lift), 0.0f) * impulse);
    bool rose = false;
    for (int frame = 1; frame <= 12 * 60; ++frame) {
      runner.Step();
      const Vector3 at = ball->transform().position();
      if (at.y > 0.5f) rose = true;
      if (rose && flight.firstBounceX < 0.0f && at.y < 0.2f) flight.firstBounceX = at.x;
      if (flight.reachedAt < 0.0f && std::fabs(at.x - target) < 3.0f) flight.reachedAt = frame / 60.0f;
    }
    flight.restX = ball->transform().position().x;
  }
  StaticState::ResetAll();
  return flight;
}

constexpr float kPassPerUnit = 95.0f;  // the user's pass: impulse per unit of distance

TEST(BallTuning, LongerPassesGoFurtherAndReachTheirReceiverOnceHeMayTakeTheBall) {
  float lastRest = 0.0f;
  for (const float distance : {5.0f, 10.0f, 20.0f, 30.0f}) {
    const Flight pass = Kick(kPassPerUnit * distance, 0.0f, distance);
    EXPECT_GT(pass.restX, lastRest + 2.0f)
        << "a pass of " << distance << " goes no further than a shorter one";
    ASSERT_GE(pass.reachedAt, 0.0f) << "a pass of " << distance << " never reaches its receiver";
    // The receiver may take a released ball only after 1 s: the ball must still be near him then.
    EXPECT_GT(pass.restX, distance - 3.0f) << distance;
    EXPECT_LT(pass.restX, 2.0f * distance + 10.0f)
        << "a pass of " << distance << " runs far past its receiver";
    lastRest = pass.restX;
  }
}

TEST(BallTuning, AShotFromOutsideTheBoxReachesTheGoal) {
  // The user's shot: 2500 lifted 15 degrees; the box's edge is 16.5 units from the goal line.
  const Flight shot = Kick(2500.0f, 15.0f, 22.0f);
  EXPECT_GE(shot.reachedAt, 0.0f);
  EXPECT_LT(shot.reachedAt, 2.0f);
  EXPECT_GT(shot.restX, 25.0f);
}

TEST(BallTuning, OnePushOfTheComputersPassImpulsesGoesFurtherTheHarderItIs) {
  // The midfielder's, the defender's and the striker's first. Only the kick-off pass is one such
  // push in a match; the others come once per frame of the wind-up and all leave at the limit.
  const Flight soft = Kick(300.0f, 0.0f);       // midfielder
  const Flight defender = Kick(1000.0f, 0.0f);  // defender
  const Flight striker = Kick(1200.0f, 0.0f);   // striker's first pass, the kick-off
  EXPECT_GT(soft.restX, 2.0f) << "one push of the midfielder's impulse should still roll";
  EXPECT_GT(defender.restX, 3.0f * soft.restX);
  EXPECT_GT(striker.restX, defender.restX);
  EXPECT_GT(striker.restX, 12.0f) << "the kick-off pass should reach a team-mate a dozen units away";
}

TEST(BallTuning, GoalKicksAndCornersComeDownInPlay) {
  // A goal kick from 48 units out lifted 30 degrees; a corner lifted 20 degrees towards the goal.
  const Flight goalKick = Kick(2000.0f, 30.0f);
  EXPECT_GT(goalKick.firstBounceX, 20.0f);
  EXPECT_LT(goalKick.firstBounceX, 60.0f);
  EXPECT_LT(goalKick.restX, 100.0f) << "the goal kick must not run out at the far end";
  const Flight corner = Kick(2200.0f, 20.0f);
  EXPECT_GT(corner.firstBounceX, 12.0f);
  EXPECT_LT(corner.firstBounceX, 40.0f)
      << "a corner from the flag should land near the goal, not across the pitch";
}

}  // namespace
}  // namespace tl
