// Cameras as the match uses them: the follow camera behind the ball for either half, its easing,
// and which camera the renderer draws when goal and celebration cameras come and go.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

constexpr float kCameraTolerance = 1e-3f;  // world units

void ExpectNearOnCamera(const Vector3& actual, const Vector3& expected) {
  tl::ExpectNear(actual, expected, kCameraTolerance);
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
    ExpectNearOnCamera(rig->transform().position(), half.position);
    ExpectNearOnCamera(rig->transform().forward(), Normalize(ball->transform().position() - half.position));
    ExpectNearOnCamera(rig->transform().right(), half.screenRight);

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
  ExpectNearOnCamera(rig->transform().position(), {10.0f, 4.0f, -3.0f});

  ball->transform().SetPosition({20.0f, 0.0f, 5.0f});
  runner.Step(1);
  const float x = rig->transform().position().x;
  EXPECT_GT(x, 10.0f);
  EXPECT_LT(x, 11.0f);  // a sixtieth of a second eases only part of the way
  ExpectNearOnCamera(rig->transform().forward(),
                     Normalize(ball->transform().position() - rig->transform().position()));
  runner.StepSeconds(5.0f);
  EXPECT_NEAR(rig->transform().position().x, 20.0f, 1e-2f);

  ball->transform().SetPosition({-30.0f, 0.0f, 0.0f});
  follow->SnapToTarget();
  ExpectNearOnCamera(rig->transform().position(), {-30.0f, 4.0f, -8.0f});
}

TEST_F(CameraFixture, FollowCameraWithoutATargetStaysWhereItIs) {
  runner.Step(1);
  const Vector3 before = rig->transform().position();
  runner.scene().Destroy(*ball);
  runner.Step(3);
  EXPECT_FALSE(follow->target);
  ExpectNearOnCamera(rig->transform().position(), before);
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

  // A camera asked to go is not the view for the rest of its frame, nor once it is gone; nor is a
  // camera of another app's scene, however deep.
  runner.scene().Destroy(*goal);
  EXPECT_EQ(Camera::Current(runner.scene()), camera);
  runner.Step(1);
  EXPECT_EQ(Camera::Current(runner.scene()), camera);
  HeadlessRunner other;
  Camera* elsewhere = nullptr;
  other.scene().Build([&] { elsewhere = &other.scene().CreateObject("Elsewhere").AddComponent<Camera>(); });
  elsewhere->depth = 10.0f;
  EXPECT_EQ(Camera::Current(runner.scene()), camera);
  EXPECT_EQ(Camera::Current(other.scene()), elsewhere);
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

// ---- the room a camera keeps to ----

// A room like a stadium's, small: open up to 20 units inside ±10, and a wall-like solid (a stand)
// between x = 6 and 8, 3 units high.
CameraRoom SmallRoom() {
  CameraRoom room;
  room.open = Bounds{{-10.0f, 0.0f, -10.0f}, {10.0f, 20.0f, 10.0f}};
  room.solids.push_back(Bounds{{6.0f, 0.0f, -10.0f}, {8.0f, 3.0f, 10.0f}});
  room.clearance = 0.5f;
  return room;
}

struct ClearViewCase {
  const char* name;
  Vector3 target;
  Vector3 eye;
  Vector3 expected;
};

TEST(CameraRoom, ACameraIsPulledInTowardsItsTargetUntilNothingStandsBetween) {
  const ClearViewCase cases[] = {
      {"nothing in the way", {0, 0, 0}, {-5, 4, 0}, {-5, 4, 0}},
      // The line from the ball to the eye enters the grown solid at x = 5.5, a quarter of the way.
      {"a stand between", {0, 0, 0}, {22, 4, 0}, {5.5f, 1.0f, 0}},
      {"standing in the stand", {0, 0, 0}, {7, 2, 0}, {5.5f, 1.0f / 7.0f * 11.0f, 0}},
      // Over the stand (its top grown to 3.5) the eye may stay, as long as it is inside the room.
      {"over the stand", {0, 0, 0}, {9, 9, 0}, {9, 9, 0}},
      {"beyond the back wall", {0, 0, 0}, {0, 6, -19}, {0, 3, -9.5f}},
      {"above the sky", {0, 0, 0}, {0, 39, -1}, {0, 19.5f, -0.5f}},
      // The ball lies below the floor less the clearance: the floor does not pull the eye down.
      {"a ball on the grass", {0, 0.16f, 0}, {0, 4.16f, -4}, {0, 4.16f, -4}},
      // Likewise a target above the sky (less the clearance) is not pulled under it.
      {"a target above the sky", {0, 19.8f, 0}, {0, 23.8f, -4}, {0, 23.8f, -4}},
      // A target inside a solid cannot be seen by going nearer: the solid is passed by.
      {"a target in the stand", {7, 1, 0}, {7, 6, -5}, {7, 6, -5}},
  };
  const CameraRoom room = SmallRoom();
  for (const ClearViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    tl::ExpectNear(ClearViewPoint(room, c.target, c.eye), c.expected, 1e-3f);
  }
}

TEST_F(CameraFixture, AFollowCameraInARoomNeverStandsBehindAStandEvenOnItsWay) {
  // A pillar stands in the room, 2 to 3 units out along +x, 2 units wide.
  auto room = std::make_shared<CameraRoom>(SmallRoom());
  room->solids = {Bounds{{2.0f, 0.0f, -1.0f}, {3.0f, 5.0f, 1.0f}}};
  follow->room = room;
  follow->viewYaw = -90.0f;  // stands on the +x side of the ball
  follow->distance = 9.0f;
  follow->height = 2.0f;
  follow->damping = 3.0f;
  ball->transform().SetPosition({0.0f, 0.0f, 5.0f});
  runner.Step(1);
  ExpectNearOnCamera(rig->transform().position(), {9.0f, 2.0f, 5.0f});  // clear of the pillar
  // Behind the pillar now: the camera wants to stand in front of it, and on its way there from the
  // side it would look through the pillar's corner.
  ball->transform().SetPosition({0.0f, 0.0f, 0.0f});
  const Vector3 pulled = follow->DesiredPosition();
  ExpectNearOnCamera(pulled, {1.5f, 2.0f / 9.0f * 1.5f, 0.0f});
  for (int frame = 0; frame < 120; ++frame) {
    runner.Step(1);
    const Vector3 eye = rig->transform().position();
    tl::ExpectNear(ClearViewPoint(*room, ball->transform().position(), eye), eye, 1e-4f);
  }
  tl::ExpectNear(rig->transform().position(), pulled, 1e-2f);
}

TEST_F(CameraFixture, AFollowCameraWithAPitchLooksDownByItAndFacesItsTarget) {
  follow->pitch = 20.0f;
  follow->distance = 10.0f;
  follow->height = 6.0f;  // steeper above the ball than 20 degrees: the ball shows below the middle
  runner.Step(1);
  ExpectNearOnCamera(rig->transform().position(), {10.0f, 6.0f, -5.0f});
  ExpectNearOnCamera(rig->transform().forward(),
                     {0.0f, -std::sin(20.0f * kDegToRad), std::cos(20.0f * kDegToRad)});
  const Vector3 seen = camera->WorldToScreenPoint(ball->transform().position(), 1920.0f, 1080.0f);
  EXPECT_NEAR(seen.x, 960.0f, 0.5f) << "on the middle line";
  EXPECT_LT(seen.y, 540.0f - 50.0f) << "below the middle";
  EXPECT_GT(seen.y, 0.0f) << "on screen";

  // Eased behind a ball that moved sideways, it still turns to face the ball.
  follow->damping = 2.0f;
  ball->transform().SetPosition({14.0f, 0.0f, 5.0f});
  runner.Step(1);
  const Vector3 eased = camera->WorldToScreenPoint(ball->transform().position(), 1920.0f, 1080.0f);
  EXPECT_NEAR(eased.x, 960.0f, 0.5f);
}

}  // namespace
}  // namespace tl
