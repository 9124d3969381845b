// Cameras as the match uses them: the follow camera behind the ball for either half, its easing,
// and which camera the renderer draws when goal and celebration cameras come and go.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

constexpr float kTolerance = 1e-3f;  // world units

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  tl::ExpectNear(actual, expected, kTolerance);
}

struct CameraFixture : ::testing::Test {
  HeadlessRunner runner;
  GameObject* ball = nullptr;
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
  FollowCamera* follow = nullptr;

  void SetUp() override {
    runner.scene().Build([&] {
      ball = &runner.scene().CreateObject("Ball");
      ball->transform().SetPosition({10.0f, 0.0f, 5.0f});
      rig = &runner.scene().CreateObject("Main Camera");
      camera = &rig->AddComponent<Camera>();
      follow = &rig->AddComponent<FollowCamera>();
      follow->target = &ball->transform();
      follow->distance = 8.0f;
      follow->height = 4.0f;
    });
  }
};

struct HalfCase {
  float viewYaw;
  Vector3 position;     // of the camera, for the ball at (10, 0, 5)
  Vector3 screenRight;  // the world direction that shows as right on the screen
};

TEST_F(CameraFixture, FollowCameraStandsBehindAndAboveTheBallForEitherHalf) {
  const HalfCase halves[] = {
      {0.0f, {10.0f, 4.0f, -3.0f}, vec3::right},   // first half: the user attacks to screen-right
      {180.0f, {10.0f, 4.0f, 13.0f}, vec3::left},  // second half: the view turns round
  };
  for (const HalfCase& half : halves) {
    SCOPED_TRACE(half.viewYaw);
    follow->viewYaw = half.viewYaw;
    runner.Step(1);
    ExpectNear(rig->transform().position(), half.position);
    ExpectNear(rig->transform().forward(), Normalize(ball->transform().position() - half.position));
    ExpectNear(rig->transform().right(), half.screenRight);

    // The ball shows in the middle of the screen; a point on its right-hand side, right of it.
    const Vector3 centre = camera->WorldToScreenPoint(ball->transform().position(), 1920.0f, 1080.0f);
    EXPECT_NEAR(centre.x, 960.0f, 0.5f);
    EXPECT_NEAR(centre.y, 540.0f, 0.5f);
    EXPECT_GT(centre.z, 0.0f);
    const Vector3 right =
        camera->WorldToScreenPoint(ball->transform().position() + half.screenRight, 1920, 1080);
    EXPECT_GT(right.x, 960.0f);
  }
}

TEST_F(CameraFixture, DampedCameraEasesTowardsTheBallAndSnapsWhenAsked) {
  follow->damping = 2.0f;
  runner.Step(1);  // Start puts the camera in place
  ExpectNear(rig->transform().position(), {10.0f, 4.0f, -3.0f});

  ball->transform().SetPosition({20.0f, 0.0f, 5.0f});
  runner.Step(1);
  const float x = rig->transform().position().x;
  EXPECT_GT(x, 10.0f);
  EXPECT_LT(x, 11.0f);  // a sixtieth of a second eases only part of the way
  ExpectNear(rig->transform().forward(),
             Normalize(ball->transform().position() - rig->transform().position()));
  runner.StepSeconds(5.0f);
  EXPECT_NEAR(rig->transform().position().x, 20.0f, 1e-2f);

  ball->transform().SetPosition({-30.0f, 0.0f, 0.0f});
  follow->SnapToTarget();
  ExpectNear(rig->transform().position(), {-30.0f, 4.0f, -8.0f});
}

TEST_F(CameraFixture, FollowCameraWithoutATargetStaysWhereItIs) {
  runner.Step(1);
  const Vector3 before = rig->transform().position();
  runner.scene().Destroy(*ball);
  runner.Step(3);
  EXPECT_FALSE(follow->target);
  ExpectNear(rig->transform().position(), before);
}

TEST_F(CameraFixture, RendererDrawsTheEnabledCameraOfHighestDepthOnAnActiveObject) {
  GameObject* goalCam = nullptr;
  Camera* goal = nullptr;
  Camera* celebration = nullptr;
  runner.scene().Build([&] {
    goalCam = &runner.scene().CreateObject("GoalCamera");
    goal = &goalCam->AddComponent<Camera>();
    goal->depth = 1.0f;
    celebration = &runner.scene().CreateObject("CelebrationCamera").AddComponent<Camera>();
    celebration->depth = 2.0f;
    celebration->SetEnabled(false);
  });
  goalCam->SetActive(false);  // goal cameras wait inactive during play
  EXPECT_EQ(Camera::Current(runner.scene()), camera);

  goalCam->SetActive(true);
  EXPECT_EQ(Camera::Current(runner.scene()), goal);

  celebration->SetEnabled(true);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Current(runner.scene()), celebration);

  celebration->SetEnabled(false);
  goalCam->SetActive(false);
  EXPECT_EQ(Camera::Current(runner.scene()), nullptr);

  // Of two cameras at one depth the later one is drawn over the earlier.
  camera->SetEnabled(true);
  goalCam->SetActive(true);
  goal->depth = camera->depth;
  EXPECT_EQ(Camera::Current(runner.scene()), goal);
}

TEST_F(CameraFixture, OrthographicCameraShowsTwiceItsSizeFromBottomToTop) {
  camera->orthographic = true;
  camera->orthographicSize = 10.0f;
  follow->SetEnabled(false);
  rig->transform().SetPosition({0.0f, 0.0f, -5.0f});
  const Vector3 top = camera->WorldToScreenPoint({0.0f, 10.0f, 0.0f}, 800.0f, 600.0f);
  const Vector3 bottom = camera->WorldToScreenPoint({0.0f, -10.0f, 0.0f}, 800.0f, 600.0f);
  EXPECT_NEAR(top.y, 600.0f, 0.5f);
  EXPECT_NEAR(bottom.y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace tl
