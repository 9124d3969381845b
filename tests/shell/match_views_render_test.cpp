// The match as a player sees it, drawn from the shipped match scene in a hidden window (under Xvfb):
// the ordinary view shows a wide stretch of grass, a throw-in on the near touch line is not hidden
// behind the near stand, and a goal shows the goal from the pitch rather than a blank stand. The
// pictures are kept in artefacts/ for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/scene_contract.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"
#include "support/pictures.h"
#include "userteam/pass_arrow.h"
#include "userteam/player.h"

namespace tl {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

using pictures::ArtefactPath;
using pictures::Grass;
using pictures::Share;

class MatchViewsRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = pictures::WhyNoPictures(); !why.empty()) GTEST_SKIP() << why;
    StaticState::ResetAll();
    EngineConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    runner_ = std::make_unique<HeadlessRunner>(config);
    std::string error;
    ASSERT_TRUE(photographer_.Open(kWidth, kHeight, &error)) << error;
    photographer_.Attach(runner_->engine());
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->StepSeconds(8.0f);  // past the kick-off
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Scene& scene() { return runner_->engine().scene(); }

  // Sends the ball from `from` at `velocity`, last touched by `tag`, and plays on `seconds`.
  void Send(const Vector3& from, const Vector3& velocity, const char* tag, float seconds) {
    GameManager::SharedObject().IsGameReady = true;
    GameObject* ball = scene().FindWithTag(contract::tags::kBall);
    BallScript& script = *ball->GetComponent<BallScript>();
    script.ownerPlayer = nullptr;
    script.lastOwnerTag = tag;
    ball->transform().SetPosition(from);
    ball->GetComponent<Rigidbody>()->SetVelocity(velocity);
    runner_->StepSeconds(seconds);
  }
  Picture Take(const std::string& artefact) {
    Picture p = photographer_.Take(runner_->engine(), 8);
    std::string error;
    EXPECT_TRUE(WritePng(ArtefactPath(artefact), p.width, p.height, p.rgba, &error)) << error;
    return p;
  }

  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
};

TEST_F(MatchViewsRender, AThrowInOnTheNearTouchLineIsNotHiddenBehindTheNearStand) {
  Send({10.0f, 0.16f, -36.5f}, {0.0f, 0.0f, -8.0f}, "AIStriker", 1.0f);
  ASSERT_TRUE(GameManager::SharedObject().OpponentMadeFoul) << "a throw-in for the user";
  const Picture p = Take("match_throw_in_near.png");
  // The middle of the view shows the pitch round the thrower, not the stand's roof or back wall.
  EXPECT_GT(Share(p, 0.25f, 0.3f, 0.75f, 0.7f, Grass), 0.35f);
}

TEST_F(MatchViewsRender, AGoalShowsTheGoalFromThePitch) {
  Send({55.5f, 0.5f, -1.0f}, {3.0f, 0.0f, 0.0f}, "Player", 0.5f);
  const Picture p = Take("match_goal.png");
  EXPECT_GT(Share(p, 0.0f, 0.5f, 1.0f, 1.0f, Grass), 0.4f) << "the grass in front of the goal";
  // The posts, the bar and the net are white and light grey.
  EXPECT_GT(
      Share(p, 0.1f, 0.0f, 0.9f, 0.9f, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
      0.01f);
}

TEST_F(MatchViewsRender, TheOrdinaryViewIsMostlyPitch) {
  Send({-10.0f, 0.16f, -5.0f}, {0.0f, 0.0f, 0.0f}, "", 1.5f);
  const Picture p = Take("match_view_wide.png");
  EXPECT_GT(Share(p, 0.0f, 0.35f, 1.0f, 1.0f, Grass), 0.7f) << "grass from side to side below the horizon";
}

TEST_F(MatchViewsRender, AnArrowOnTheEdgePointsToTheReceiverOffScreen) {
  GameManager::SharedObject().IsGameReady = true;
  const std::vector<GameObject*> team = scene().FindAllWithTag(contract::tags::kUserPlayer);
  Player& carrier = *team[2]->GetComponent<Player>();
  carrier.transform().SetPosition({-10.0f, 0.0f, 0.0f});
  scene().FindWithTag(contract::tags::kBall)->GetComponent<BallScript>()->ownerPlayer = &carrier.transform();
  runner_->StepSeconds(2.0f);  // the camera closes in on the dribble
  // The team-mate furthest up the pitch stands by the near touch line, under the camera.
  Transform& receiver = team[0]->transform();
  receiver.SetPosition({5.0f, 0.0f, -30.0f});
  runner_->Step();
  ASSERT_EQ(carrier.PassReceiver(), &receiver);
  const PassArrow& arrow = *scene().Find("PassArrow")->GetComponent<PassArrow>();
  ASSERT_TRUE(arrow.shown().has_value()) << "the receiver is off screen";
  const Picture p = Take("match_pass_arrow.png");
  // The arrow is yellow, on the bottom edge right of the middle (the receiver is ahead, at +x).
  const Vector2 at = arrow.shown()->centre / Vector2(static_cast<float>(kWidth), static_cast<float>(kHeight));
  EXPECT_GT(at.x, 0.5f);
  EXPECT_GT(at.y, 0.8f);
  EXPECT_GT(Share(p, at.x - 0.03f, at.y - 0.05f, at.x + 0.03f, at.y + 0.05f,
                  [](int r, int g, int b) { return r > 200 && g > 180 && b < 120; }),
            0.1f);
}

}  // namespace
}  // namespace tl
