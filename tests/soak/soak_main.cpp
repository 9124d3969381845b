// The soak: seeded quick matches played by a finger with no aim (random touches, keys and button
// taps), then whole International Cups played by the virtual user on a store on disk, one after
// another in this one process. Each match is checked on every frame (tests/support/match_invariants.h)
// and must reach full time within its frames; the heap is measured after every match and must stay
// flat after the tenth (the quick matches' and the cups' apart). Built by the fuzz preset (and by
// any build configured with TL_BUILD_SOAK=ON); `make soak` and `make test` run the fuzz build's.
//
//   touchline_soak [--matches N] [--first-match SEED] [--cups N] [--first-cup SEED]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/game_scenes.h"
#include "content/game_sounds.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/headless_runner.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "support/match_invariants.h"
#include "support/random_toucher.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TL_SOAK_ASAN 1
#endif
#if defined(TL_SOAK_ASAN)
// The sanitizer's count of the bytes allocated and not freed (both compilers' runtimes have it; g++
// ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tl {
namespace {

constexpr int kQuickMatchFrames = 60 * 60 * 5;  // a quick match takes about 9,000; this is a stall
constexpr int kCupFrames = kQuickMatchFrames * 8;
constexpr int kFlatAfter = 10;           // matches: the caches are warm by then
constexpr size_t kFlatSlack = 1u << 20;  // bytes the heap may wander by after that

// Bytes allocated and not freed: the sanitizer's count in its build, the C library's otherwise.
size_t HeapInUse() {
#if defined(TL_SOAK_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

struct Soak {
  // After each match: the quick matches' and the cups' apart, as a cup is the first to pass through
  // the menus, whose pictures are made once for the whole process.
  std::vector<size_t> heap[2];
  int kind = 0;  // 0 quick matches, 1 cups
  int faults = 0;
  int stalls = 0;
  int matches = 0;

  void Measured(const std::string& what) {
    heap[kind].push_back(HeapInUse());
    ++matches;
    std::printf("%s, heap %.2f MiB\n", what.c_str(), static_cast<double>(heap[kind].back()) / (1 << 20));
    std::fflush(stdout);
  }
  void Report(const MatchInvariants& checker, const std::string& what) {
    for (const std::string& fault : checker.faults())
      std::printf("FAULT in %s: %s\n", what.c_str(), fault.c_str());
    faults += static_cast<int>(checker.faults().size());
  }
};

void PlayQuickMatch(uint32_t seed, Soak& soak) {
  StaticState::ResetAll();
  std::mt19937 random(seed);
  int frame = 0;
  int tapped = 0;
  bool fullTime = false;
  int goals[2] = {0, 0};
  {
    EngineConfig config;
    config.seed = seed;
    HeadlessRunner runner(config);
    Engine& engine = runner.engine();
    engine.log().SetCapture(false);
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    GameManager& match = GameManager::SharedObject();
    match.isQuickMatch = true;
    PlayerPosition::PlayerTurn = (seed & 1) != 0;
    engine.sceneManager().LoadNow("MatchScene");
    RandomToucher toucher(
        engine, [&random] { return static_cast<uint8_t>(random() & 0xff); }, true);
    MatchInvariants checker(engine);
    for (; frame < kQuickMatchFrames && !fullTime; ++frame) {
      toucher.BeforeFrame();
      runner.Step();
      checker.AfterFrame();
      fullTime = !match.IsFirstHalf && match.ShowMatchEndDialog;
    }
    goals[0] = match.playerTeamGoals;
    goals[1] = match.opponentTeamGoals;
    tapped = toucher.buttonsTapped();
    if (!fullTime)
      std::printf("STALL: quick match %u in %s after %d frames: %s half, clock %d, play %s, dialogs %d %d\n",
                  seed, engine.sceneManager().activeSceneName().c_str(), frame,
                  match.IsFirstHalf ? "first" : "second", match.GameTime,
                  match.IsGameReady ? "live" : "stopped", int(match.ShowHalfTimeDialog),
                  int(match.ShowMatchEndDialog));
    soak.Report(checker, "quick match " + std::to_string(seed));
  }
  StaticState::ResetAll();
  if (!fullTime) ++soak.stalls;
  soak.Measured("quick match " + std::to_string(seed) + ": " + std::to_string(goals[0]) + "-" +
                std::to_string(goals[1]) + " in " + std::to_string(frame) + " frames, " +
                std::to_string(tapped) + " buttons tapped");
}

void PlayCup(uint32_t seed, Soak& soak) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("touchline-soak-" + std::to_string(getpid()) + "-" + std::to_string(seed));
  std::filesystem::remove_all(dir);
  StaticState::ResetAll();
  bool finished = false;
  int frame = 0;
  std::string summary;
  {
    EngineConfig config;
    config.seed = seed;
    config.dataDir = dir.string();
    HeadlessRunner runner(config);
    Engine& engine = runner.engine();
    engine.log().SetCapture(false);
    RegisterGameScenes(engine.sceneManager(), ContentSettings{true});
    engine.sceneManager().LoadNow(FirstSceneName());
    VirtualUser user(engine, AutoplayMode::Cup, seed);
    MatchInvariants checker(engine);
    int played = 0;
    for (; frame < kCupFrames && !user.finished(); ++frame) {
      user.BeforeFrame();
      runner.Step();
      checker.AfterFrame();
      if (user.matchesPlayed() != played) {
        played = user.matchesPlayed();
        soak.Measured("cup " + std::to_string(seed) + ", match " + std::to_string(played) + " played");
      }
    }
    finished = user.finished();
    summary = user.Summary();
    soak.Report(checker, "cup " + std::to_string(seed));
  }
  StaticState::ResetAll();
  std::filesystem::remove_all(dir);
  if (!finished) {
    ++soak.stalls;
    std::printf("STALL: cup %u did not finish in %d frames\n", seed, frame);
  }
  std::printf("cup %u: %s\n", seed, summary.c_str());
}

int Main(int argc, char** argv) {
  int matches = 20, cups = 0;
  uint32_t firstMatch = 1, firstCup = 1;
  for (int i = 1; i < argc; i += 2) {
    std::string flag = argv[i];
    const long value = i + 1 < argc ? std::strtol(argv[i + 1], nullptr, 10) : -1;
    if (value < 0) flag.clear();
    if (flag == "--matches")
      matches = static_cast<int>(value);
    else if (flag == "--first-match")
      firstMatch = static_cast<uint32_t>(value);
    else if (flag == "--cups")
      cups = static_cast<int>(value);
    else if (flag == "--first-cup")
      firstCup = static_cast<uint32_t>(value);
    else {
      std::fprintf(
          stderr, "usage: touchline_soak [--matches N] [--first-match SEED] [--cups N] [--first-cup SEED]\n");
      return 2;
    }
  }
  // The process keeps one copy of every synthesised sound, made the first time a match asks for it
  // (a long one is some megabytes): all of them are made first, so that a sound first heard after
  // the tenth match is not taken for growth.
  RegisterGameSounds();
  for (const std::string& name : AudioSynth::ClipNames()) AudioSynth::Shared(name);
  AudioSynth::FinishPending();
  Soak soak;
  for (int i = 0; i < matches; ++i) PlayQuickMatch(firstMatch + static_cast<uint32_t>(i), soak);
  soak.kind = 1;
  for (int i = 0; i < cups; ++i) PlayCup(firstCup + static_cast<uint32_t>(i), soak);

  bool flat = true;
  for (int kind = 0; kind < 2; ++kind) {
    const std::vector<size_t>& heap = soak.heap[kind];
    if (heap.size() <= kFlatAfter) continue;
    const size_t base = heap[kFlatAfter - 1];
    const size_t top = *std::max_element(heap.begin() + kFlatAfter, heap.end());
    const bool kept = top <= base + kFlatSlack;
    flat = flat && kept;
    std::printf("heap after %s match %d: %.2f MiB; highest after it: %.2f MiB (%+.1f KiB)%s\n",
                kind == 0 ? "quick" : "cup", kFlatAfter, static_cast<double>(base) / (1 << 20),
                static_cast<double>(top) / (1 << 20),
                (static_cast<double>(top) - static_cast<double>(base)) / 1024.0, kept ? "" : ": GROWING");
  }
  std::printf("soak: %d quick matches and %d cups (%d matches): %d faults, %d stalls, memory %s\n", matches,
              cups, soak.matches, soak.faults, soak.stalls, flat ? "flat" : "growing");
  return soak.faults == 0 && soak.stalls == 0 && flat ? 0 : 1;
}

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  return tl::Main(argc, argv);
}
