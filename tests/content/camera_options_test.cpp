// The camera options on the shipped match camera: near, normal and far and the height percentage
// change the follow camera's height, pitch and field of view and never its distance; the defaults
// leave the game's own view exactly.
#include "content/camera_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/game_options.h"
#include "match/scene_contract.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace tl {
namespace {

// The game's own view of the match (the camera rig's numbers).
constexpr FollowView kGame{13.0f, 30.0f, 60.0f};
constexpr float kDistance = 30.0f;

TEST(CameraOptions, EachViewAndHeightMovesTheCameraTheWayItsNameSays) {
  struct Case {
    const char* name;
    CameraView view;
    int percent;
    float height;  // units above the ball
    float fieldOfView;
  };
  const Case cases[] = {
      {"normal at 100 % is the game's own", CameraView::Normal, 100, 13.0f, 60.0f},
      {"near: lower and narrower", CameraView::Near, 100, 13.0f * 0.7f, 48.0f},
      {"far: higher and wider", CameraView::Far, 100, 13.0f * 1.4f, 70.0f},
      {"normal at 50 %", CameraView::Normal, 50, 6.5f, 60.0f},
      {"normal at 150 %", CameraView::Normal, 150, 19.5f, 60.0f},
      {"far at 150 %", CameraView::Far, 150, 13.0f * 1.4f * 1.5f, 70.0f},
      {"near at 50 %", CameraView::Near, 50, 13.0f * 0.7f * 0.5f, 48.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FollowView v = FollowViewFor(kGame, kDistance, c.view, c.percent);
    EXPECT_NEAR(v.height, c.height, 1e-4f);
    EXPECT_NEAR(v.fieldOfView, c.fieldOfView, 1e-4f);
    // The pitch turns by as much as the line from the camera down to the ball does.
    const float turned = (std::atan2(v.height, kDistance) - std::atan2(kGame.height, kDistance)) * 57.29578f;
    EXPECT_NEAR(v.pitch, kGame.pitch + turned, 1e-3f);
  }
  EXPECT_LT(FollowViewFor(kGame, kDistance, CameraView::Near, 100).pitch, kGame.pitch);
  EXPECT_GT(FollowViewFor(kGame, kDistance, CameraView::Far, 100).pitch, kGame.pitch);
  const FollowView same = FollowViewFor(kGame, kDistance, CameraView::Normal, 100);
  EXPECT_EQ(same.height, kGame.height);
  EXPECT_EQ(same.pitch, kGame.pitch);
  EXPECT_EQ(same.fieldOfView, kGame.fieldOfView);
}

struct Shipped {
  const char* camera;  // the option's value, "" for none given
  const char* height;
};

// The match camera of the shipped scene after its first frames, under the options given.
struct MatchView {
  FollowView view;
  float distance = 0.0f;
  float standsAbove = 0.0f;  // the camera's height over the ball
};

MatchView ShippedView(const Shipped& s) {
  StaticState::ResetAll();
  if (*s.camera) GameOptions::SetForThisRun("camera", s.camera);
  if (*s.height) GameOptions::SetForThisRun("camera-height", s.height);
  MatchView m;
  {
    HeadlessRunner runner;
    RegisterGameScenes(runner.engine().sceneManager());
    runner.engine().sceneManager().LoadNow("MatchScene");
    runner.Step(2);
    GameObject* rig = runner.scene().Find(contract::names::kMainCamera);
    const FollowCamera& follow = *rig->GetComponent<FollowCamera>();
    m.view = FollowView{follow.height, follow.pitch.value_or(0.0f), rig->GetComponent<Camera>()->fieldOfView};
    m.distance = follow.distance;
    m.standsAbove = rig->transform().position().y -
                    runner.scene().FindWithTag(contract::tags::kBall)->transform().position().y;
  }
  StaticState::ResetAll();
  return m;
}

TEST(CameraOptions, TheShippedMatchCameraTakesTheOptionsAndItsDefaultsChangeNothing) {
  const MatchView plain = ShippedView({"", ""});
  EXPECT_EQ(plain.view.height, kGame.height);
  EXPECT_EQ(plain.view.pitch, kGame.pitch);
  EXPECT_EQ(plain.view.fieldOfView, kGame.fieldOfView);
  const MatchView named = ShippedView({"normal", "100"});
  EXPECT_EQ(named.view.height, plain.view.height);
  EXPECT_EQ(named.view.pitch, plain.view.pitch);
  EXPECT_EQ(named.view.fieldOfView, plain.view.fieldOfView);
  EXPECT_EQ(named.standsAbove, plain.standsAbove);

  struct Case {
    Shipped options;
    CameraView view;
    int percent;
  };
  for (const Case& c :
       {Case{{"near", ""}, CameraView::Near, 100}, Case{{"far", ""}, CameraView::Far, 100},
        Case{{"", "50"}, CameraView::Normal, 50}, Case{{"far", "150"}, CameraView::Far, 150}}) {
    SCOPED_TRACE(std::string(c.options.camera) + " " + c.options.height);
    const MatchView m = ShippedView(c.options);
    const FollowView want = FollowViewFor(kGame, kDistance, c.view, c.percent);
    EXPECT_FLOAT_EQ(m.view.height, want.height);
    EXPECT_FLOAT_EQ(m.view.pitch, want.pitch);
    EXPECT_FLOAT_EQ(m.view.fieldOfView, want.fieldOfView);
    EXPECT_EQ(m.distance, plain.distance) << "the follow distance stays the game's";
    EXPECT_EQ(m.standsAbove < plain.standsAbove, want.height < kGame.height)
        << "the camera stands lower or higher";
  }
}

}  // namespace
}  // namespace tl
