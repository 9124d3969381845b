// Goal replays, the highlights and the camera options as a player sees them, drawn from the shipped
// match scene in a hidden window (under Xvfb): a replay shows the pitch from beside it under the red
// REPLAY badge in the top right corner; WATCH GOALS on the full-time dialog plays the goals with the
// dialog out of the way; the near camera shows the players bigger than the far one. The pictures
// are kept in artefacts/ for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scenes.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "match/scene_contract.h"
#include "platform/ad_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"
#include "presentation/goal_replay.h"
#include "shell/png_writer.h"
#include "shell/screenshot.h"
#include "support/pictures.h"

namespace tl {
namespace {

constexpr int kReplayWidth = 1280, kReplayHeight = 720;

using pictures::ArtefactPath;
using pictures::Grass;
using pictures::Share;

bool BadgeRed(int r, int g, int b) {
  return r > 150 && g < 70 && b < 70;
}

class ReplayRender : public ::testing::Test {
 protected:
  void Open(const std::vector<std::pair<const char*, const char*>>& options) {
    StaticState::ResetAll();
    for (const auto& [name, value] : options) GameOptions::SetForThisRun(name, value);
    EngineConfig config;
    config.screenWidth = kReplayWidth;
    config.screenHeight = kReplayHeight;
    runner_ = std::make_unique<HeadlessRunner>(config);
    photographer_.Attach(runner_->engine());
    RegisterGameScenes(runner_->engine().sceneManager());
    runner_->engine().sceneManager().LoadNow("MatchScene");
    runner_->StepSeconds(8.0f);  // past the kick-off
  }
  void SetUp() override {
    if (const std::string why = pictures::WhyNoPictures(); !why.empty()) GTEST_SKIP() << why;
    std::string error;
    ASSERT_TRUE(photographer_.Open(kReplayWidth, kReplayHeight, &error)) << error;
  }
  void TearDown() override {
    runner_.reset();
    StaticState::ResetAll();
  }
  Engine& engine() { return runner_->engine(); }
  Scene& scene() { return engine().scene(); }

  // A shot from just outside the computer's goal, into it.
  void ScoreForTheUser() {
    GameManager& match = GameManager::SharedObject();
    match.IsGameReady = true;
    GameObject* ball = scene().FindWithTag(contract::tags::kBall);
    BallScript& script = *ball->GetComponent<BallScript>();
    script.ownerPlayer = nullptr;
    script.lastOwnerTag = contract::tags::kUserPlayer;
    ball->transform().SetPosition({53.0f, 0.5f, 1.5f});
    ball->GetComponent<Rigidbody>()->SetVelocity({9.0f, 0.0f, 0.0f});
    const int goals = match.playerTeamGoals;
    ASSERT_TRUE(runner_->StepUntil([&] { return match.playerTeamGoals > goals; }, 4 * 60))
        << "the shot went in";
  }
  Picture Take(const std::string& artefact) {
    Picture p = photographer_.Take(engine(), 8);
    std::string error;
    EXPECT_TRUE(WritePng(ArtefactPath(artefact), p.width, p.height, p.rgba, &error)) << error;
    return p;
  }

  std::unique_ptr<HeadlessRunner> runner_;
  Photographer photographer_;
};

TEST_F(ReplayRender, AReplayShowsThePitchFromBesideItUnderTheBadge) {
  Open({{"replay", "on"}});
  ScoreForTheUser();
  runner_->Step(200);  // into the last seconds before the goal
  ASSERT_TRUE(engine().held());
  const Picture p = Take("goal_replay.png");
  EXPECT_GT(Share(p, 0.82f, 0.04f, 0.97f, 0.11f, BadgeRed), 0.5f) << "the badge in the top right corner";
  EXPECT_GT(Share(p, 0.0f, 0.35f, 1.0f, 1.0f, Grass), 0.6f) << "the pitch below the stand";
}

TEST_F(ReplayRender, WatchGoalsPlaysTheGoalsWithTheDialogOutOfTheWay) {
  Open({});
  ScoreForTheUser();
  runner_->StepSeconds(9.0f);
  GameManager& match = GameManager::SharedObject();
  match.IsFirstHalf = false;
  engine().sceneManager().LoadScene("MatchScene");
  runner_->Step(2);
  match.GameTime = 2701;
  runner_->Step(3);
  engine().ads().DismissInterstitial();  // the player closes the full-time advert
  runner_->Step();
  const Picture dialog = Take("full_time_watch_goals.png");
  GameObject* button = scene().Find("WATCH GOALS");
  ASSERT_NE(button, nullptr);
  const Vector2 at = button->GetComponent<ScreenImage>()->screenRect().center();
  engine().input().TouchDown(3, at);
  runner_->Step();
  engine().input().TouchUp(3, at);
  runner_->Step(200);
  ASSERT_TRUE(GoalReplay::InScene(scene())->showingHighlights());
  const Picture p = Take("goal_highlights.png");
  EXPECT_GT(Share(p, 0.82f, 0.04f, 0.97f, 0.11f, BadgeRed), 0.5f) << "the badge in the top right corner";
  EXPECT_GT(Share(p, 0.3f, 0.3f, 0.7f, 0.7f, Grass), Share(dialog, 0.3f, 0.3f, 0.7f, 0.7f, Grass) + 0.3f)
      << "the pitch where the dialog stood";
}

// From far the whole stand and the sky above it come into the picture's top; from near the view
// ends in the stand's seats.
TEST_F(ReplayRender, TheFarCameraSeesOverTheStandAndTheNearOneDoesNot) {
  float sky[2] = {0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    const char* view = i == 0 ? "near" : "far";
    Open({{"camera", view}});
    const Picture p = Take(std::string("camera_") + view + ".png");
    sky[i] = Share(p, 0.55f, 0.0f, 1.0f, 0.05f, [](int r, int, int b) { return b > 180 && r < 160; });
    runner_.reset();
  }
  EXPECT_LT(sky[0], 0.05f) << "near: no sky";
  EXPECT_GT(sky[1], 0.5f) << "far: the sky over the stand";
}

}  // namespace
}  // namespace tl
