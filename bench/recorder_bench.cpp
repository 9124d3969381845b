// The match recorder's sample of a frame in the shipped match scene: the ball and fourteen
// figures, each with his clip looked up among his clips. The "allocs" counter must read 0: the
// recorder writes into the block it was given when the match started, never into a new one.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/game_scenes.h"
#include "match/match_recorder.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace {

void BM_RecorderFrame(benchmark::State& state) {
  tl::StaticState::ResetAll();
  tl::HeadlessRunner runner;
  tl::Engine& engine = runner.engine();
  tl::RegisterGameScenes(engine.sceneManager(), tl::ContentSettings{false});
  engine.sceneManager().LoadNow("MatchScene");
  runner.Step(120);  // the kick-off under way: clips playing, the ring filling
  tl::MatchRecorder* recorder = engine.scene().FindObjectOfType<tl::MatchRecorder>();
  if (recorder == nullptr) {
    state.SkipWithError("the match scene has no recorder");
    return;
  }
  tl::Time& clock = engine.time();
  const uint64_t before = tl::bench::AllocationCount();
  for (auto _ : state) {
    // A sixtieth of a second of game time on: every call is a sample.
    clock.timeAsDouble += 1.0 / tl::MatchRecorder::kSamplesPerSecond;
    clock.time = static_cast<float>(clock.timeAsDouble);
    recorder->LateUpdate();
  }
  const bool allocated = tl::bench::AllocationCount() != before;
  tl::bench::ReportAllocations(state, before);
  if (allocated) state.SkipWithError("the recorder allocated while recording");
  tl::StaticState::ResetAll();
}
BENCHMARK(BM_RecorderFrame);

}  // namespace
