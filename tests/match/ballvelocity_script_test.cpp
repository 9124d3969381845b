/*
 * Runs the match fixture with the ball in one state per table row and checks where the camera's
 * follow distance ends up. A row says who holds the ball, or how fast it flies when free, and with
 * that which way the distance may move. The distance changes by a fixed step each frame and holds
 * still once it lies on the far side of its target, so the rows come as pairs: one start that
 * moves and one that must not.
 */
#include "match/ballvelocity_script.h"

#include <gtest/gtest.h>

#include <string>

#include "match/ball_script.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "support/match_fixture.h"

namespace tl {
namespace {

constexpr float kStep = 7.0f / 60.0f;  // units the distance moves in one 1/60 s frame

struct DistanceCase {
  const char* name;
  const char* ownerTag;  // "" for a free ball
  float ballSpeed;       // units per second, of a free ball
  float start;           // camDistance before
  int frames;
  float expected;
};

class CameraDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CameraDistance, FollowDistanceEasesTowardsTheBallStatesTargetInItsOneDirection) {
  const DistanceCase c = GetParam();
  MatchFixture fixture;
  fixture.Step();  // the ball starts free
  fixture.match().IsGameReady = true;
  // Without gravity and drag, and with the velocity set again before every step, the ball's speed
  // stays the row's own.
  fixture.ballBody->useGravity = false;
  fixture.ball->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
  fixture.ballBody->drag = 0.0f;
  if (*c.ownerTag != '\0')
    fixture.ballScript->ownerPlayer =
        &fixture.AddPlayer("owner", c.ownerTag, Vector3(0.0f, 5.0f, 0.0f)).transform();
  fixture.ballCamera->camDistance = c.start;
  for (int i = 0; i < c.frames; ++i) {
    fixture.ballBody->SetVelocity(Vector3(c.ballSpeed, 0.0f, 0.0f));
    fixture.Step();
  }
  EXPECT_NEAR(fixture.ballCamera->camDistance, c.expected, 1e-3f);
  EXPECT_FLOAT_EQ(fixture.followCamera->distance, fixture.ballCamera->camDistance);
}

// The last row shows the end of a move: 20.05 less one step of about 0.117 is 19.933, and the
// other 29 frames neither go on nor come back.
INSTANTIATE_TEST_SUITE_P(
    States, CameraDistance,
    ::testing::Values(
        DistanceCase{"UserCarrierClosesIn", "Player", 0.0f, 30.0f, 1, 30.0f - kStep},
        DistanceCase{"UserCarrierNeverPullsOut", "Player", 0.0f, 10.0f, 5, 10.0f},
        DistanceCase{"ComputerCarrierPullsOut", "ComputerPlayer", 0.0f, 15.0f, 3, 15.0f + 3 * kStep},
        DistanceCase{"ComputerCarrierNeverClosesIn", "ComputerPlayer", 0.0f, 25.0f, 5, 25.0f},
        DistanceCase{"FastFreeBallPullsOut", "", 12.0f, 20.0f, 2, 20.0f + 2 * kStep},
        DistanceCase{"FastFreeBallAtTheTargetStays", "", 12.0f, 31.0f, 2, 31.0f},
        DistanceCase{"SlowFreeBallClosesIn", "", 5.0f, 30.0f, 4, 30.0f - 4 * kStep},
        DistanceCase{"SlowFreeBallOvershootsByOneStepAndStays", "", 0.0f, 20.05f, 30, 20.05f - kStep}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
