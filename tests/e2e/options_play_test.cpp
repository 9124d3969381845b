// The virtual user plays whole quick matches (quick halves) under the switching options it can see
// on the screen: it steers the player under the marker and, under manual switching, taps SWITCH.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "userteam/player_switching.h"

namespace tl {
namespace {

constexpr int kQuickMatchFrames = 60 * 60 * 5;

struct SwitchingRun {
  bool finished = false;
  int goalsFor = 0;
  int switchShown = 0;     // frames with the SWITCH button on the screen
  int farFromNearest = 0;  // frames in which the controlled player was not the nearest to the ball
  int handedOver = 0;      // times SWITCH handed control over
};

SwitchingRun PlayWith(const char* switching, uint32_t seed) {
  StaticState::ResetAll();
  SwitchingRun run;
  EngineConfig config;
  config.seed = seed;
  HeadlessRunner runner(config);
  Engine& engine = runner.engine();
  RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
  engine.sceneManager().LoadNow(FirstSceneName());
  GameOptions::SetForThisRun("switching", switching);
  VirtualUser user(engine, AutoplayMode::Quick, seed, VirtualPlayer::Expert, true);
  for (int frame = 0; frame < kQuickMatchFrames && !user.finished(); ++frame) {
    user.BeforeFrame();
    runner.Step();
    for (const GuiCommand& c : engine.gui().displayList())
      if (c.texture && c.texture->name() == "button SWITCH") ++run.switchShown;
    const GameObject* ball = engine.scene().FindWithTag("TheSoccerBall");
    const Transform* chosen = PlayerSwitching::chosen();
    if (ball == nullptr || chosen == nullptr || !GameManager::SharedObject().IsGameReady) continue;
    float nearest = 1e9f;
    for (GameObject* p : engine.scene().FindAllWithTag("Player"))
      nearest = std::min(nearest, Distance(p->transform().position(), ball->transform().position()));
    if (Distance(chosen->position(), ball->transform().position()) > nearest + 1.0f) ++run.farFromNearest;
  }
  run.finished = user.finished();
  run.goalsFor = user.goalsFor();
  run.handedOver = PlayerSwitching::switchesByButton();
  return run;
}

TEST(OptionsPlay, TheVirtualUserPlaysAMatchToFullTimeWithAssistedSwitching) {
  const SwitchingRun run = PlayWith("assisted", 3);
  EXPECT_TRUE(run.finished);
  EXPECT_GT(run.goalsFor, 0) << "it steers the marked player, or it would score nothing";
  EXPECT_GT(run.farFromNearest, 0) << "assisted control is not always the nearest player";
  EXPECT_EQ(run.switchShown, 0);
  EXPECT_EQ(run.handedOver, 0);
}

TEST(OptionsPlay, TheVirtualUserPlaysAMatchToFullTimeWithManualSwitchingAndTapsSwitch) {
  const SwitchingRun run = PlayWith("manual", 3);
  EXPECT_TRUE(run.finished);
  EXPECT_GT(run.goalsFor, 0);
  EXPECT_GT(run.switchShown, 0);
  EXPECT_GT(run.farFromNearest, 0);
  // The virtual user taps SWITCH when the marked team-mate is much nearer the ball than the one it
  // steers, which it knows by the ring under him.
  // (A press of PASS that lands just as the ball is lost switches too, a few times a match.)
  EXPECT_GT(run.handedOver, 20);
}

}  // namespace
}  // namespace tl
