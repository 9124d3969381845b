// A short cup played by the game's own screens and match director, its app killed at random
// writes of the store and started again: every cup must end as the same cup played without a kill.
// Each start of the app is a process of its own (this test binary, running the disabled start
// below), so a kill is a real end of the process in the middle of an SQLite write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "frontend/team_selection_controller.h"
#include "match/game_manager.h"
#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/kill_vfs.h"

extern char** environ;

namespace tl {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 11;
constexpr int kUserTeam = 5;
constexpr int kMaxMatchesAStart = 8;

// The goals of cup match n: the user wins every knock-out match and loses the second group match.
std::pair<int, int> Goals(int n) {
  return n == 2 ? std::pair{0, 1} : std::pair{2, n % 2};
}

// One start of the app on the store in `dir`: the bracket, then each match's two halves ended by
// the clock with the scripted score, as the MainMenu button leads from full time back to the
// bracket, until the final screen has closed the cup. Prints the store's and the cup's complaints.
bool PlayTheCupOn(const std::string& dir) {
  StaticState::ResetAll();
  EngineConfig config;
  config.seed = kSeed;
  config.dataDir = dir;
  HeadlessRunner runner(config);
  Engine& engine = runner.engine();
  RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
  SceneManager& scenes = engine.sceneManager();
  TeamSelectionController::teamIndex = kUserTeam;
  bool over = false;
  for (int played = 0; played < kMaxMatchesAStart && !over; ++played) {
    scenes.LoadNow("MatchesScene");
    runner.Step(3);
    if (scenes.activeSceneName() != "FinalCeleberation") {
      engine.store().Save();  // the KickOff button's flush
      const int n = engine.store().GetInt("matchNumber");
      GameManager& match = GameManager::SharedObject();
      match.isQuickMatch = false;
      for (const bool first : {true, false}) {
        match.IsFirstHalf = first;
        scenes.LoadNow("MatchScene");
        runner.Step(2);
        if (!first) {
          match.playerTeamGoals = Goals(n).first;
          match.opponentTeamGoals = Goals(n).second;
        }
        match.IsGameReady = true;
        match.GameTime = 2700;
        runner.Step(4);
      }
    }
    over = scenes.activeSceneName() == "FinalCeleberation";
    if (over) runner.Step(3);  // the final screen closes the cup
  }
  for (const LogLine& line : engine.log().lines())
    if (line.text.rfind("store:", 0) == 0 || line.text.find("damaged") != std::string::npos)
      std::printf("complaint: %s\n", line.text.c_str());
  StaticState::ResetAll();
  return over;
}

// The disabled test is the app: the kill test starts it in a process of its own.
TEST(StoreKillRun, DISABLED_OneStartOfTheApp) {
  const char* dir = std::getenv("TL_KILL_DIR");
  const char* at = std::getenv("TL_KILL_AT");
  if (dir == nullptr || at == nullptr) GTEST_SKIP() << "started by the kill test only";
  killvfs::Install(std::atoi(at));
  const bool over = PlayTheCupOn(dir);
  std::printf("changes: %d\n", killvfs::Changes());
  std::printf("%s\n", over ? "cup over" : "cup not over");
  std::fflush(stdout);
}

struct Start {
  int status = -1;  // exit status; killvfs::kKilledExit for a kill
  std::string out;
};

Start StartTheApp(const std::string& dir, int killAt) {
  Start start;
  const std::string outPath = dir + ".out";
  // This very binary, even when a build has replaced the file meanwhile.
  const std::string self = "/proc/self/exe";
  std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                   "--gtest_filter=StoreKillRun.DISABLED_OneStartOfTheApp"};
  std::vector<std::string> env = {"TL_KILL_DIR=" + dir, "TL_KILL_AT=" + std::to_string(killAt)};
  // Not this run's kill settings, nor its gtest shard: the child runs the one case it is told.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("TL_KILL_", 0) != 0 && std::string(*e).rfind("GTEST_", 0) != 0)
      env.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    start.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::FILE* f = std::fopen(outPath.c_str(), "r");
  if (f != nullptr) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) start.out.append(buffer, n);
    std::fclose(f);
  }
  fs::remove(outPath);
  return start;
}

StoreBackend::Entries Saved(const std::string& dir) {
  Log quiet;
  auto store = KeyValueStore::OpenSqlite(dir, quiet);
  StoreBackend::Entries all;
  for (const std::string key : {"jtsounds", "isMusicOn", "isSFXOn", "HasPendingCup", "playerTeamIndex",
                                "matchNumber", "message", "lost", "damagedCup"}) {
    if (!store->HasKey(key)) continue;
    if (store->GetString(key, "\x01") != "\x01")
      all[key] = store->GetString(key);
    else
      all[key] = store->GetInt(key);
  }
  for (int n = 1; n <= 7; ++n)
    for (const char* suffix : {"TeamIndex", "score1", "score2"}) {
      const std::string key = "match" + std::to_string(n) + suffix;
      if (store->HasKey(key)) all[key] = store->GetInt(key);
    }
  return all;
}

std::string Show(const StoreBackend::Entries& entries) {
  std::string text;
  for (const auto& [key, value] : entries)
    text += key + "=" +
            (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                : std::get<std::string>(value)) +
            " ";
  return text;
}

// The number of kills: 20 in the quick run, more when TL_STORE_KILLS asks (the soak).
int Kills() {
  const char* asked = std::getenv("TL_STORE_KILLS");
  return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 20;
}

TEST(StoreKill, ACupKilledAtRandomStoreWritesEndsAsTheSameCupWithoutAKill) {
  const fs::path root = fs::temp_directory_path() / ("touchline-kill-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);

  const std::string clean = (root / "clean").string();
  const Start reference = StartTheApp(clean, 0);
  ASSERT_EQ(reference.status, 0) << reference.out;
  ASSERT_NE(reference.out.find("cup over"), std::string::npos) << reference.out;
  EXPECT_EQ(reference.out.find("complaint:"), std::string::npos) << reference.out;
  const int changes = std::atoi(reference.out.substr(reference.out.find("changes: ") + 9).c_str());
  ASSERT_GT(changes, 20);
  const StoreBackend::Entries expected = Saved(clean);
  ASSERT_EQ(std::get<int>(expected.at("HasPendingCup")), 0);
  ASSERT_EQ(std::get<int>(expected.at("matchNumber")), 8) << Show(expected);

  // Each kill and the start after it, three cups side by side.
  struct Run {
    int n = 0;
    Start first, next;
    StoreBackend::Entries saved;
  };
  const auto play = [&](int kill, int n) {
    Run run;
    run.n = n;
    const std::string dir = (root / ("kill" + std::to_string(kill))).string();
    run.first = StartTheApp(dir, n);
    // The next start goes on from what the kill left, to the end of the cup.
    run.next = StartTheApp(dir, 0);
    run.saved = Saved(dir);
    fs::remove_all(dir);
    return run;
  };
  // A kill point drawn at random from each of Kills() equal stretches of the cup's store changes, so
  // that every part of the cup is hit: the new bracket, each full time, the final screen.
  std::mt19937 pick(kSeed);
  const auto at = [&](int kill) {
    const int from = 1 + kill * changes / Kills(), to = std::max(from, (kill + 1) * changes / Kills());
    return std::uniform_int_distribution<int>(from, to)(pick);
  };
  constexpr int kSideBySide = 3;
  int killed = 0;
  for (int kill = 0; kill < Kills(); kill += kSideBySide) {
    std::vector<std::future<Run>> runs;
    for (int k = kill; k < std::min(kill + kSideBySide, Kills()); ++k)
      runs.push_back(std::async(std::launch::async, play, k, at(k)));
    for (std::future<Run>& future : runs) {
      const Run run = future.get();
      SCOPED_TRACE("killed before store change " + std::to_string(run.n) + " of " + std::to_string(changes));
      killed += run.first.status == killvfs::kKilledExit ? 1 : 0;
      EXPECT_TRUE(run.first.status == 0 || run.first.status == killvfs::kKilledExit) << run.first.out;
      EXPECT_EQ(run.next.status, 0) << run.next.out;
      EXPECT_NE(run.next.out.find("cup over"), std::string::npos) << run.next.out;
      EXPECT_EQ(run.next.out.find("complaint:"), std::string::npos) << run.next.out;
      EXPECT_EQ(run.saved, expected) << "after the kill: " << Show(run.saved)
                                     << "\nwithout: " << Show(expected);
    }
  }
  EXPECT_GT(killed, Kills() / 2) << "most kill points lie inside the cup";
  fs::remove_all(root);
}

}  // namespace
}  // namespace tl
