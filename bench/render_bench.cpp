// The desktop picture: one rendered frame of the match scene at 1280 × 720 (the engine's frame and
// the renderer's), in a hidden window, at each quality level. Under Xvfb this is Mesa's software
// GL ES, so the figure stands in for a phone's fill rate; "logic_share" is the part of the frame
// spent in the game rather than in drawing, and the renderer's counters say what a frame asks of the
// GPU: draw calls, triangles, bytes uploaded and copies of the whole picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "content/game_scenes.h"
#include "platform/headless_runner.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "shell/render_quality.h"
#include "shell/renderer.h"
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
  photographer.renderer().SetQuality(static_cast<tl::RenderQuality>(state.range(0)));
  tl::RegisterGameScenes(runner.engine().sceneManager());
  runner.engine().sceneManager().LoadNow("MatchScene");
  runner.Step(120);
  using Clock = std::chrono::steady_clock;
  double logic = 0.0, total = 0.0;
  photographer.Take(runner.engine(), 3);  // the kits' triangles and the pictures are handed over once
  double drawCalls = 0, triangles = 0, bytes = 0, passes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    runner.Step();
    const auto stepped = Clock::now();
    benchmark::DoNotOptimize(photographer.Take(runner.engine()).rgba.data());
    const auto drawn = Clock::now();
    const tl::RendererStats& stats = photographer.renderer().stats();
    drawCalls += stats.drawCalls;
    triangles += static_cast<double>(stats.triangles);
    bytes += static_cast<double>(stats.bytesUploaded);
    passes += stats.fullScreenPasses;
    logic += std::chrono::duration<double>(stepped - start).count();
    total += std::chrono::duration<double>(drawn - start).count();
  }
  state.counters["fps"] = total > 0 ? static_cast<double>(state.iterations()) / total : 0.0;
  state.counters["logic_share"] = total > 0 ? logic / total : 0.0;
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["triangles"] = triangles / frames;
  state.counters["upload_KB"] = bytes / frames / 1024.0;
  state.counters["full_screen_passes"] = passes / frames;
  tl::StaticState::ResetAll();
}
BENCHMARK(RenderFrameMatch)
    ->Name("RenderFrame/match")
    ->ArgName("quality")
    ->Arg(static_cast<int>(tl::RenderQuality::Low))
    ->Arg(static_cast<int>(tl::RenderQuality::Medium))
    ->Arg(static_cast<int>(tl::RenderQuality::High))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
