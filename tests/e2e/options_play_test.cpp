// The virtual user plays whole quick matches (quick halves) under the switching options it can see
// on the screen: it steers the player under the marker and, under manual switching, taps SWITCH.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/game_options.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/joystick.h"
#include "platform/key_value_store.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/headless_game.h"
#include "userteam/player_switching.h"
#include "userteam/touch_layout.h"

namespace tl {
namespace {

constexpr int kOptionsMatchFrames = 60 * 60 * 5;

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
  HeadlessGame runner(seed);
  Engine& engine = runner.engine();
  GameOptions::SetForThisRun("switching", switching);
  VirtualUser user(engine, AutoplayMode::Quick, seed, VirtualPlayer::Expert, true);
  for (int frame = 0; frame < kOptionsMatchFrames && !user.finished(); ++frame) {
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

// [SECTION] The touch layouts

using Settings = std::vector<std::pair<std::string, std::string>>;

struct LayoutRun {
  bool finished = false;
  int goalsFor = 0;
  int buttonsDrawn = 0;         // the user's buttons drawn, frame by frame
  int buttonsOnTheLeft = 0;     // ... with their centre left of the middle of the screen
  int buttonsWrongSize = 0;     // ... not at the layout's size
  int buttonsWrongOpacity = 0;  // ... not at the layout's opacity
  int stickHeld = 0;            // frames the stick was held
  int stickFloated = 0;         // ... away from its home, where the thumb landed
  int stickOnTheRight = 0;      // ... with its home right of the middle
};

// A whole quick match of the virtual user with these options (and these places in the store), as
// `--autoplay quick --option ...` plays it.
LayoutRun PlayLayout(const Settings& options, const Settings& places, uint32_t seed) {
  StaticState::ResetAll();
  LayoutRun run;
  EngineConfig config;
  config.seed = seed;
  HeadlessRunner runner(config);
  Engine& engine = runner.engine();
  for (const auto& [key, value] : places) engine.store().SetString(key, value);
  RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
  engine.sceneManager().LoadNow(FirstSceneName());
  for (const auto& [name, value] : options) GameOptions::SetForThisRun(name, value);
  const OptionValues given = GameOptions::Parse(GameOptions::thisRun());
  VirtualUser user(engine, AutoplayMode::Quick, seed);
  user.SetFloatingStick(given.floatingStick);
  const float size = static_cast<float>(given.controlsSize) / 100.0f;
  const float alpha = static_cast<float>(given.controlsOpacity) / 100.0f;
  const float width = engine.screen().size().x;
  const float sprintSide = 130.0f * engine.screen().size().y / 640.0f * size;
  for (int frame = 0; frame < kOptionsMatchFrames && !user.finished(); ++frame) {
    user.BeforeFrame();
    runner.Step();
    for (const GuiCommand& c : engine.gui().displayList()) {
      if (!c.texture || c.texture->name().rfind("button SPRINT", 0) != 0) continue;
      ++run.buttonsDrawn;
      if (c.rect.center().x < width / 2.0f) ++run.buttonsOnTheLeft;
      if (std::abs(c.rect.width - sprintSide) > 0.01f) ++run.buttonsWrongSize;
      if (std::abs(c.color.a - alpha) > 1e-4f) ++run.buttonsWrongOpacity;
    }
    const GameObject* stickObject = engine.scene().Find("Single Joystick");
    const Joystick* stick = stickObject != nullptr ? stickObject->GetComponent<Joystick>() : nullptr;
    if (stick == nullptr || !stick->dragging()) continue;
    ++run.stickHeld;
    if (stick->restingRect() != stick->restRect) ++run.stickFloated;
    if (stick->restRect.center().x > width / 2.0f) ++run.stickOnTheRight;
  }
  run.finished = user.finished();
  run.goalsFor = user.goalsFor();
  return run;
}

TEST(OptionsPlay, TheVirtualUserPlaysAWholeMatchLeftHandedWithALargeFaintFloatingStick) {
  const LayoutRun run = PlayLayout(
      {{"left-handed", "on"}, {"stick", "floating"}, {"controls-size", "140"}, {"controls-opacity", "40"}},
      {}, 3);
  EXPECT_TRUE(run.finished);
  EXPECT_GT(run.goalsFor, 0) << "it found the stick and the buttons on their new sides";
  ASSERT_GT(run.buttonsDrawn, 0);
  EXPECT_EQ(run.buttonsOnTheLeft, run.buttonsDrawn);
  EXPECT_EQ(run.buttonsWrongSize, 0);
  EXPECT_EQ(run.buttonsWrongOpacity, 0);
  ASSERT_GT(run.stickHeld, 0);
  EXPECT_EQ(run.stickOnTheRight, run.stickHeld);
  EXPECT_EQ(run.stickFloated, run.stickHeld) << "every drag came down where the thumb landed";
}

TEST(OptionsPlay, TheVirtualUserPlaysAWholeMatchWithSmallControlsAndAWideDeadZone) {
  const LayoutRun run = PlayLayout({{"controls-size", "75"}, {"dead-zone", "0.3"}}, {}, 3);
  EXPECT_TRUE(run.finished);
  EXPECT_GT(run.goalsFor, 0);
  ASSERT_GT(run.buttonsDrawn, 0);
  EXPECT_EQ(run.buttonsOnTheLeft, 0);
  EXPECT_EQ(run.buttonsWrongSize, 0);
  EXPECT_GT(run.stickHeld, 0);
  EXPECT_EQ(run.stickFloated, 0) << "a fixed stick stays at home";
  EXPECT_EQ(run.stickOnTheRight, 0);
}

// The places the layout editor keeps: stick and buttons swapped round and spread out.
TEST(OptionsPlay, TheVirtualUserPlaysAWholeMatchWithTheControlsWhereTheEditorPutThem) {
  const LayoutRun run = PlayLayout({},
                                   {{"option.layout.stick", "0.8,0.3"},
                                    {"option.layout.sprint", "0.1,0.15"},
                                    {"option.layout.pass", "0.25,0.35"},
                                    {"option.layout.shoot", "0.3,0.12"}},
                                   3);
  EXPECT_TRUE(run.finished);
  EXPECT_GT(run.goalsFor, 0);
  ASSERT_GT(run.buttonsDrawn, 0);
  EXPECT_EQ(run.buttonsOnTheLeft, run.buttonsDrawn);
  EXPECT_GT(run.stickHeld, 0);
  EXPECT_EQ(run.stickOnTheRight, run.stickHeld);
}

}  // namespace
}  // namespace tl
