// The headless program as a whole, as a test machine or the demo runs it: the start to the first
// frame of the main menu and a full quick match with the virtual user (both in CPU time), and the
// peak resident memory of the program itself at the menu and over a whole cup (measured on the
// touchline program beside this one, started for the purpose).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/virtual_user.h"
#include "content/canvas.h"
#include "content/game_scenes.h"
#include "platform/audio_synth.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;  // the headless runner's fixed frame
constexpr int kMostFramesToTheMenu = 60 * 30;
constexpr int kMostFramesOfAMatch = 60 * 60 * 100;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The frames from a fresh start of the game to its first main-menu frame, headless.
int FramesToTheMenu() {
  tl::StaticState::ResetAll();
  tl::HeadlessRunner runner;
  tl::RegisterGameScenes(runner.engine().sceneManager());
  runner.engine().sceneManager().LoadNow(tl::FirstSceneName());
  int frames = 0;
  while (frames < kMostFramesToTheMenu && runner.engine().sceneManager().activeSceneName() != "MainMenu") {
    runner.Step();
    ++frames;
  }
  tl::StaticState::ResetAll();
  return frames + 1;  // and the menu's first frame
}

// The touchline program beside this benchmark program.
std::string Program() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "touchline").string();
}

// The high-water mark of a running process's resident memory, KiB; 0 once it has gone.
long PeakResidentKiB(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(status);
  return kib;
}

struct ChildRun {
  bool ok = false;
  double cpuSeconds = 0.0;
  double residentMiB = 0.0;
};

// Runs the program headless with `args` in a fresh data folder; its CPU time and peak resident memory.
ChildRun RunProgram(std::vector<std::string> args) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("touchline-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  args.insert(args.begin(), {Program(), "--headless", "--data-dir", data.string()});
  ChildRun run;
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The child's peak resident memory is read from its own high-water mark while it runs: the
  // kernel's count for a finished child would include this program's pages from before the exec.
  int status = 0;
  rusage usage{};
  long peakKiB = 0;
  while (child > 0) {
    // The last reading, not the largest: before its exec the child's mark is this program's.
    if (const long kib = PeakResidentKiB(child); kib > 0) peakKiB = kib;
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) {
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      break;
    }
    if (done < 0) break;
    timespec pause{0, 500000};
    nanosleep(&pause, nullptr);
  }
  run.residentMiB = static_cast<double>(peakKiB) / 1024.0;
  std::filesystem::remove_all(data);
  return run;
}

void Report(benchmark::State& state, const ChildRun& run) {
  if (!run.ok) state.SkipWithError("the touchline program did not run to its end");
  state.counters["cpu_ms"] = run.cpuSeconds * 1e3;
  state.counters["resident_MiB"] = run.residentMiB;
}

void BM_StartToTheMenu(benchmark::State& state) {
  const int frames = FramesToTheMenu();
  ChildRun run;
  for (auto _ : state) run = RunProgram({"--frames", std::to_string(frames)});
  Report(state, run);
}
BENCHMARK(BM_StartToTheMenu)->Name("Headless/StartToTheMenu")->Iterations(1)->ReportAggregatesOnly(true);

void BM_WholeCup(benchmark::State& state) {
  ChildRun run;
  for (auto _ : state) run = RunProgram({"--autoplay", "cup", "--seed", "1"});
  Report(state, run);
}
BENCHMARK(BM_WholeCup)->Name("Headless/WholeCup")->Iterations(1)->Unit(benchmark::kMillisecond);

// A full quick match from the splash back to the menu, played by the virtual user in this process
// as the program plays it (no art painted, no sound made): the engine's seconds it covers per CPU second.
void BM_FullQuickMatch(benchmark::State& state) {
  double engineSeconds = 0.0, cpu = 0.0;
  for (auto _ : state) {
    tl::StaticState::ResetAll();
    tl::Canvas::SetPaintingEnabled(false);
    tl::AudioSynth::SetMakingSamples(false);
    tl::AudioSynth::ForgetSharedClips();
    const double start = CpuSeconds();
    int frames = 0;
    {
      tl::HeadlessRunner runner;
      tl::Engine& engine = runner.engine();
      tl::RegisterGameScenes(engine.sceneManager());
      engine.sceneManager().LoadNow(tl::FirstSceneName());
      tl::VirtualUser user(engine, tl::AutoplayMode::Quick, 1);
      for (; frames < kMostFramesOfAMatch && !user.finished(); ++frames) {
        user.BeforeFrame();
        runner.Step();
      }
      if (!user.finished()) state.SkipWithError("the virtual user did not finish the match");
    }
    cpu += CpuSeconds() - start;
    engineSeconds += frames * kFrameSeconds;
    tl::Canvas::SetPaintingEnabled(true);
    tl::AudioSynth::SetMakingSamples(true);
    tl::AudioSynth::ForgetSharedClips();
    tl::StaticState::ResetAll();
  }
  state.counters["x_realtime"] = cpu > 0.0 ? engineSeconds / cpu : 0.0;
  state.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FullQuickMatch)->Name("Headless/FullQuickMatch")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
