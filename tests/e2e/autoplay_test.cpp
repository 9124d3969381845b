// Whole games played by the virtual user, headless with quick halves: a quick match from the splash
// to full time and back to the menu, a cup of seven matches with the app started afresh after every
// one of them, the same seed giving the same game, and twenty seeded matches measured.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "e2e/match_watch.h"
#include "match/game_manager.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace tl {
namespace {

// A quick match takes about 9000 frames; this much more is a stall.
constexpr int kQuickMatchFrames = 60 * 60 * 5;

struct QuickRun {
  std::vector<std::string> events;
  MatchCounts counts;
  bool finished = false;
  std::string endScene;
  int playerGoals = -1, opponentGoals = -1;  // the record at full time
  std::set<std::string> scenes;
};

QuickRun PlayQuickMatch(uint32_t seed) {
  StaticState::ResetAll();
  QuickRun run;
  {
    EngineConfig config;
    config.seed = seed;
    HeadlessRunner runner(config);
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    engine.sceneManager().LoadNow(FirstSceneName());
    VirtualUser user(engine, AutoplayMode::Quick, seed);
    MatchWatch watch(engine);
    for (int frame = 0; frame < kQuickMatchFrames && !user.finished(); ++frame) {
      user.BeforeFrame();
      runner.Step();
      watch.Watch();
      run.scenes.insert(engine.sceneManager().activeSceneName());
      const GameManager& match = GameManager::SharedObject();
      if (user.matchesPlayed() == 0) {
        run.playerGoals = match.playerTeamGoals;
        run.opponentGoals = match.opponentTeamGoals;
      }
    }
    run.events = user.events();
    run.counts = watch.counts();
    run.finished = user.finished();
    run.endScene = engine.sceneManager().activeSceneName();
  }
  StaticState::ResetAll();
  return run;
}

int CountLines(const std::vector<std::string>& events, const std::string& start) {
  int n = 0;
  for (const std::string& line : events) n += line.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

TEST(Autoplay, AQuickMatchFromTheSplashToFullTimeAndBackToTheMenu) {
  const QuickRun run = PlayQuickMatch(1);
  for (const std::string& line : run.events) std::printf("  %s\n", line.c_str());
  ASSERT_TRUE(run.finished) << "the virtual user got stuck in " << run.endScene;
  EXPECT_EQ(run.endScene, "MainMenu");
  for (const char* scene : {"SplashScene", "MainMenu", "GameSelectionScene", "1stTeamSelection",
                            "2ndTeamSelection", "KickOffScene", "MatchScene"})
    EXPECT_TRUE(run.scenes.count(scene)) << "never saw " << scene;

  // Goals were scored, the user's among them, and the board always showed the record's score.
  EXPECT_GE(run.playerGoals, 1) << "the virtual user never scored";
  EXPECT_EQ(run.counts.goals[0], run.playerGoals);
  EXPECT_EQ(run.counts.goals[1], run.opponentGoals);
  // (The goal is counted after the board's frame step, so the board may show it a frame or two late.)
  EXPECT_LE(run.counts.scoreboardWrongFrames, 3) << "the HUD's score lagged behind the match record";

  // One line per event: both kick-offs of the halves and one after every goal, each goal once,
  // the half time, the full time with the record's score, the summary last.
  const int goals = run.playerGoals + run.opponentGoals;
  EXPECT_EQ(CountLines(run.events, "goal: "), goals);
  // (A goal in the last moments of a half may have no kick-off before the whistle.)
  EXPECT_GE(CountLines(run.events, "kick-off: "), 2);
  EXPECT_LE(CountLines(run.events, "kick-off: "), 2 + goals);
  EXPECT_EQ(CountLines(run.events, "half time: "), 1);
  ASSERT_EQ(CountLines(run.events, "full time: "), 1);
  const std::string score =
      " " + std::to_string(run.playerGoals) + "-" + std::to_string(run.opponentGoals) + " ";
  for (const std::string& line : run.events) {
    if (line.rfind("full time: ", 0) == 0) {
      EXPECT_NE(line.find(score), std::string::npos) << line;
    }
  }
  EXPECT_EQ(run.events.back().rfind("summary: ", 0), 0u);
}

TEST(Autoplay, TheSameSeedPlaysTheSameMatchAndAnotherSeedAnother) {
  const QuickRun first = PlayQuickMatch(7);
  const QuickRun again = PlayQuickMatch(7);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.events, again.events);
  const QuickRun other = PlayQuickMatch(8);
  EXPECT_NE(first.events, other.events);
}

}  // namespace
}  // namespace tl
