// The desktop picture: one rendered frame of the match scene at 1280 × 720 (the engine's frame and
// the renderer's), in a hidden window. Under Xvfb this is Mesa's software GL ES, so the figure is
// what a phone without a GPU worth the name would see; "logic_share" is the part of the frame spent
// in the game rather than in drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "content/game_scenes.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "shell/screenshot.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;  // pixels

void RenderFrameMatch(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  tl::StaticState::ResetAll();
  tl::EngineConfig config;
  config.screenWidth = kWidth;
  config.screenHeight = kHeight;
  tl::HeadlessRunner runner(config);
  tl::Photographer photographer;
  std::string error;
  if (!photographer.Open(kWidth, kHeight, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  photographer.Attach(runner.engine());
  tl::RegisterGameScenes(runner.engine().sceneManager());
  runner.engine().sceneManager().LoadNow("MatchScene");
  runner.Step(120);
  using Clock = std::chrono::steady_clock;
  double logic = 0.0, total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    runner.Step();
    const auto stepped = Clock::now();
    benchmark::DoNotOptimize(photographer.Take(runner.engine()).rgba.data());
    const auto drawn = Clock::now();
    logic += std::chrono::duration<double>(stepped - start).count();
    total += std::chrono::duration<double>(drawn - start).count();
  }
  state.counters["fps"] = total > 0 ? static_cast<double>(state.iterations()) / total : 0.0;
  state.counters["logic_share"] = total > 0 ? logic / total : 0.0;
  tl::StaticState::ResetAll();
}
BENCHMARK(RenderFrameMatch)->Name("RenderFrame/match")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
