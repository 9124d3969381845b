// Whole games played by the virtual user, headless with quick halves: a quick match from the splash
// to full time and back to the menu, two cup matches in one run with a corner pending at the first
// one's whistle, a cup of seven matches with the app started afresh after every one of them, the same seed
// giving the same game, and twenty seeded matches measured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "e2e/match_watch.h"
#include "frontend/stats_panel.h"
#include "match/ball_script.h"
#include "match/game_manager.h"
#include "match/match_stats.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/headless_game.h"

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
  int cornersTaken = 0, throwInsTaken = 0, tacklesTried = 0;  // by the virtual user
  int shotsTried = 0, passesTried = 0;
  MatchStatsRecord stats;   // the game's own numbers of the match
  bool panelShown = false;  // the full-time panel of the numbers, as it last showed them
  StatsSheet panel;
};

QuickRun PlayQuickMatch(uint32_t seed) {
  StaticState::ResetAll();
  QuickRun run;
  {
    HeadlessGame runner(seed);
    Engine& engine = runner.engine();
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
      if (const GameObject* panel = engine.scene().Find("MatchStatsPanel")) {
        run.panelShown = true;
        run.panel = panel->GetComponent<StatsPanel>()->sheet();
      }
    }
    run.events = user.events();
    run.counts = watch.counts();
    run.finished = user.finished();
    run.cornersTaken = user.cornersTaken();
    run.throwInsTaken = user.throwInsTaken();
    run.tacklesTried = user.tacklesTried();
    run.shotsTried = user.shotsTried();
    run.passesTried = user.passesTried();
    run.stats = MatchStats::record();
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

  // The game's own numbers agree with what a spectator counted and with what the user pressed.
  const TeamStats& user = run.stats.of(Team::User);
  const TeamStats& computer = run.stats.of(Team::Computer);
  EXPECT_EQ(user.goals, run.playerGoals);
  EXPECT_EQ(computer.goals, run.opponentGoals);
  EXPECT_EQ(user.goalKicks + computer.goalKicks, run.counts.goalKicks);
  EXPECT_EQ(user.kickOuts + computer.kickOuts, run.counts.kickOutsAfterCatches);
  EXPECT_EQ(user.throwIns, run.throwInsTaken);
  EXPECT_EQ(user.corners, run.cornersTaken);
  // A press may find the ball gone; no kick counts twice.
  EXPECT_LE(user.shots + user.clearances, run.shotsTried);
  EXPECT_GE(user.shots, user.goals);
  EXPECT_LE(user.passes, run.passesTried);
  EXPECT_LE(user.saved + user.goals, user.onTarget);
  EXPECT_LE(user.tacklesWon, run.tacklesTried);

  // The full-time panel showed the match's own numbers.
  ASSERT_TRUE(run.panelShown);
  EXPECT_EQ(run.panel, StatsSheet::Of(run.stats));
}

TEST(Autoplay, TheSameSeedPlaysTheSameMatchAndAnotherSeedAnother) {
  const QuickRun first = PlayQuickMatch(7);
  const QuickRun again = PlayQuickMatch(7);
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(first.events, again.events);
  const QuickRun other = PlayQuickMatch(8);
  EXPECT_NE(first.events, other.events);
}

// Twenty seeded quick matches, measured: the virtual user scores in most of them, every kind of
// restart comes up, and after every stoppage play is live again within 20 s. The counts are printed
// so that the ball's tuning and the computer's play can be judged.
TEST(Autoplay, TwentySeededQuickMatchesScoreRestartAndNeverStall) {
  constexpr int kSeeds = 20;
  constexpr float kLongestStoppage = 20.0f;  // seconds of engine time
  MatchCounts all;
  int scoredIn = 0, cornersTaken = 0, throwInsTaken = 0, tacklesTried = 0;
  std::printf(
      "  seed  score  throw-ins corners goal-kicks kick-outs kick-offs  passes user/cpu (done)  shots "
      "user/cpu "
      "(on target)  longest stop\n");
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const QuickRun run = PlayQuickMatch(seed);
    const MatchCounts& c = run.counts;
    std::printf(
        "  %4u  %2d-%-2d  %9d %7d %10d %9d %9d  %4d (%3d) / %4d (%3d)  %4d (%3d) / %4d (%3d)  %6.1f s\n",
        seed, c.goals[0], c.goals[1], c.throwIns, c.corners, c.goalKicks, c.kickOutsAfterCatches,
        c.kickOffsAfterGoals, c.passesTried[0], c.passesCompleted[0], c.passesTried[1], c.passesCompleted[1],
        c.shots[0], c.shotsOnTarget[0], c.shots[1], c.shotsOnTarget[1], c.longestStoppage);
    EXPECT_TRUE(run.finished) << "seed " << seed << " got stuck in " << run.endScene;
    EXPECT_LT(c.longestStoppage, kLongestStoppage) << "seed " << seed << ": play stood still too long";
    const TeamStats& u = run.stats.of(Team::User);
    const TeamStats& k = run.stats.of(Team::Computer);
    // The game counts the restarts taken; the spectator those given, one of which may come as a
    // half ends and never be taken.
    const int taken[] = {u.throwIns + k.throwIns, u.corners + k.corners, u.goalKicks + k.goalKicks,
                         u.kickOuts + k.kickOuts};
    const int given[] = {c.throwIns, c.corners, c.goalKicks, c.kickOutsAfterCatches};
    for (int kind = 0; kind < 4; ++kind) {
      EXPECT_LE(taken[kind], given[kind]) << "seed " << seed << ", restart kind " << kind;
      EXPECT_GE(taken[kind], given[kind] - 2) << "seed " << seed << ", restart kind " << kind;
    }
    scoredIn += c.goals[0] > 0 ? 1 : 0;
    cornersTaken += run.cornersTaken;
    throwInsTaken += run.throwInsTaken;
    tacklesTried += run.tacklesTried;
    all.Add(c);
  }
  std::printf(
      "  all   %3d-%-3d %8d %7d %10d %9d %9d  %4d (%3d) / %4d (%3d)  %4d (%3d) / %4d (%3d)  %6.1f s\n",
      all.goals[0], all.goals[1], all.throwIns, all.corners, all.goalKicks, all.kickOutsAfterCatches,
      all.kickOffsAfterGoals, all.passesTried[0], all.passesCompleted[0], all.passesTried[1],
      all.passesCompleted[1], all.shots[0], all.shotsOnTarget[0], all.shots[1], all.shotsOnTarget[1],
      all.longestStoppage);
  std::printf(
      "  the user scored in %d of %d matches; it took %d corners and %d throw-ins and tried %d tackles\n",
      scoredIn, kSeeds, cornersTaken, throwInsTaken, tacklesTried);
  EXPECT_GT(scoredIn, kSeeds / 2) << "the virtual user scored in too few matches";
  // The view turns at half time and the stick with it: the user attacks the right goal in both.
  std::printf("  second-half goals: user %d, computer %d\n", all.secondHalfGoals[0], all.secondHalfGoals[1]);
  EXPECT_GT(all.secondHalfGoals[0], all.goals[0] / 4) << "the virtual user lost its way after half time";
  EXPECT_GT(all.throwIns, 0);
  EXPECT_GT(all.corners, 0);
  EXPECT_GT(all.goalKicks, 0);
  EXPECT_GT(all.kickOffsAfterGoals, 0);
  EXPECT_GT(cornersTaken, 0) << "the virtual user never took a corner";
  EXPECT_GT(tacklesTried, 0) << "the virtual user never tackled";
}

// Two cup matches in one run of the app, with a corner given on the final whistle of the first (the
// ball rolls over the end line after the half is over, off a computer's player). The corner is never
// taken; the next match starts with its kick-off, not with a taker walking to the corner flag.
TEST(Autoplay, ACornerGivenAsACupMatchEndsIsNotTakenInTheNextMatch) {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("touchline-e2e-corner-" + std::to_string(::getpid()));
    Folder() {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
  } store;
  StaticState::ResetAll();
  bool pushed = false, pendingAtTheWhistle = false;
  int secondMatchKickOffs = 0, secondMatchFullTimes = 0;
  std::string endScene;
  {
    EngineConfig config;
    config.seed = 41;
    config.dataDir = store.path.string();
    HeadlessRunner runner(config);
    Engine& engine = runner.engine();
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    engine.sceneManager().LoadNow(FirstSceneName());
    VirtualUser user(engine, AutoplayMode::Cup, config.seed);
    for (int frame = 0; frame < 3 * kQuickMatchFrames && user.matchesPlayed() < 2 && !user.finished();
         ++frame) {
      user.BeforeFrame();
      runner.Step();
      const GameManager& match = GameManager::SharedObject();
      if (user.matchesPlayed() > 0 || engine.sceneManager().activeSceneName() != "MatchScene") continue;
      if (!match.IsFirstHalf && match.GameTime >= 2701 && !pushed) {
        GameObject* ball = engine.scene().FindWithTag("TheSoccerBall");
        ASSERT_NE(ball, nullptr);
        BallScript& script = *ball->GetComponent<BallScript>();
        script.SetFree();
        script.lastOwnerTag = "AIDefender";
        ball->transform().SetPosition({54.0f, 0.16f, 30.0f});
        ball->GetComponent<Rigidbody>()->SetVelocity({12.0f, 0.0f, 0.0f});
        pushed = true;
      }
      if (pushed && match.PlayerGotCornerKick) pendingAtTheWhistle = true;
    }
    // The second match's lines are those after the first full time.
    int fullTimes = 0;
    for (const std::string& line : user.events()) {
      if (fullTimes == 1) secondMatchKickOffs += line.rfind("kick-off: first half", 0) == 0 ? 1 : 0;
      fullTimes += line.rfind("full time: ", 0) == 0 ? 1 : 0;
    }
    secondMatchFullTimes = fullTimes - 1;
    endScene = engine.sceneManager().activeSceneName();
  }
  StaticState::ResetAll();
  ASSERT_TRUE(pushed) << "the first match never reached its final whistle";
  ASSERT_TRUE(pendingAtTheWhistle) << "the ball over the end line gave no corner";
  EXPECT_GE(secondMatchKickOffs, 1) << "the second match never kicked off; stuck in " << endScene;
  EXPECT_EQ(secondMatchFullTimes, 1) << "the second match never ended; stuck in " << endScene;
}

// The International Cup, seven matches, with the app closed after every match and started again on
// the same store file: each start goes from the splash straight back to the bracket.
TEST(Autoplay, AWholeCupWithTheAppStartedAgainAfterEveryMatch) {
  // The store's folder, gone again however the test ends.
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("touchline-e2e-cup-" + std::to_string(::getpid()));
    Folder() {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
  } store;
  const std::filesystem::path& folder = store.path;
  struct Result {
    int user = 0, computer = 0;
  };
  std::vector<Result> results;
  std::vector<std::string> events;
  bool finished = false;
  std::string endScene;
  int userTeam = -1;
  constexpr int kMaxStarts = 9;
  // The cup is a contest: a match the virtual user does not win may end it before its seventh. Such
  // a match is played again, with the next seed, from the store as it was before it, so the test
  // follows a cup to its final. What it checks holds for every start, replayed or not.
  constexpr int kTriesPerMatch = 6;
  const std::filesystem::path before = folder.string() + ".before";
  uint32_t seed = 200;
  for (int start = 0; start < kMaxStarts && !finished; ++start) {
    std::filesystem::remove_all(before);
    std::filesystem::copy(folder, before, std::filesystem::copy_options::recursive);
    for (int attempt = 0;; ++attempt) {
      if (attempt > 0) {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(before, folder, std::filesystem::copy_options::recursive);
      }
      StaticState::ResetAll();
      EngineConfig config;
      config.seed = seed++;
      config.dataDir = folder.string();
      HeadlessRunner runner(config);
      Engine& engine = runner.engine();
      RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
      engine.sceneManager().LoadNow(FirstSceneName());
      VirtualUser user(engine, AutoplayMode::Cup, config.seed);
      std::set<std::string> scenes;
      Result result;
      bool played = false;
      for (int frame = 0; frame < kQuickMatchFrames; ++frame) {
        user.BeforeFrame();
        runner.Step();
        const std::string scene = engine.sceneManager().activeSceneName();
        scenes.insert(scene);
        const GameManager& match = GameManager::SharedObject();
        if (user.matchesPlayed() == 0 && scene == "MatchScene") {
          result = {match.playerTeamGoals, match.opponentTeamGoals};
          played = true;
        }
        if (user.finished()) break;
        // Back on the bracket after the match: the app is closed here.
        if (user.matchesPlayed() == 1 && scene == "MatchesScene") break;
      }
      endScene = engine.sceneManager().activeSceneName();
      EXPECT_EQ(user.matchesPlayed(), 1) << "start " << start << " ended in " << endScene;
      if (start == 0) {
        EXPECT_TRUE(scenes.count("GroupsScene")) << "a new cup shows its groups";
        userTeam = engine.store().GetInt("playerTeamIndex");
      } else {
        EXPECT_FALSE(scenes.count("1stTeamSelection")) << "start " << start << " did not resume the cup";
        EXPECT_EQ(engine.store().GetInt("playerTeamIndex"), userTeam);
      }
      if (played && result.user <= result.computer && attempt + 1 < kTriesPerMatch) continue;  // again
      if (played) results.push_back(result);
      for (const std::string& line : user.events()) events.push_back(line);
      finished = user.finished();
      break;
    }
  }
  std::filesystem::remove_all(before);
  StaticState::ResetAll();
  for (const std::string& line : events) std::printf("  %s\n", line.c_str());
  ASSERT_TRUE(finished) << "the cup never ended; last scene " << endScene;
  EXPECT_EQ(endScene, "FinalCeleberation");
  ASSERT_EQ(results.size(), 7u) << "the cup ended before its seventh match";
  // Knock-out matches must have been won to get this far.
  for (size_t m = 3; m < results.size(); ++m)
    EXPECT_GT(results[m].user, results[m].computer) << "match " << m + 1;

  // The store file, as the next start of the app reads it: the cup is over and won, and every
  // match's stored score is the one played.
  {
    EngineConfig config;
    config.dataDir = folder.string();
    HeadlessRunner runner(config);
    KeyValueStore& saved = runner.engine().store();
    EXPECT_EQ(saved.GetInt("HasPendingCup"), 0);
    EXPECT_EQ(saved.GetInt("matchNumber"), 8);
    EXPECT_EQ(saved.GetInt("playerTeamIndex"), userTeam);
    EXPECT_EQ(saved.GetString("message").rfind("Congratulation", 0), 0u) << saved.GetString("message");
    for (size_t m = 0; m < results.size(); ++m) {
      const std::string match = "match" + std::to_string(m + 1);
      EXPECT_EQ(saved.GetInt(match + "score1"), results[m].user) << match;
      EXPECT_EQ(saved.GetInt(match + "score2"), results[m].computer) << match;
    }
  }
  StaticState::ResetAll();
}

}  // namespace
}  // namespace tl
