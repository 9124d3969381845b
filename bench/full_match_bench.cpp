// A frame of the game's own match scene: both teams of six with their keepers, the computer's
// players thinking, the referee's triggers, the HUD, the radar and the camera. Nobody touches the
// user's team but for the kick-off button, so the frames are those of a match left to play itself:
// runs, passes, shots, saves, throw-ins and restarts, all in the average.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/game_art.h"
#include "content/game_scenes.h"
#include "match/game_manager.h"
#include "match/player_position.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/static_state.h"

namespace {

constexpr int kWarmUpFrames = 600;    // past the kick-off, the first runs made
constexpr int kKickOffTapEvery = 30;  // frames between taps while the kick-off button shows

// Taps the kick-off button when it shows, as a player would.
void TapKickOff(tl::Engine& engine, int frame) {
  if (frame % kKickOffTapEvery != 0) return;
  for (const tl::GuiCommand& c : engine.gui().displayList())
    if (c.kind == tl::GuiCommandKind::Button && c.texture == tl::GameArt::Get().kickOff.normal) {
      const tl::Vector2 at = engine.screen().GuiToScreen(c.rect.center());
      engine.input().TouchDown(9, at);
      engine.input().TouchUp(9, at);
    }
}

void BM_FullMatchFrame(benchmark::State& state) {
  tl::StaticState::ResetAll();
  tl::HeadlessRunner runner;
  tl::Engine& engine = runner.engine();
  tl::RegisterGameScenes(engine.sceneManager(), tl::ContentSettings{false});
  tl::GameManager::SharedObject().isQuickMatch = true;
  tl::PlayerPosition::PlayerTurn = true;
  engine.sceneManager().LoadNow("MatchScene");
  int frame = 0;
  for (; frame < kWarmUpFrames; ++frame) {
    runner.Step();
    TapKickOff(engine, frame);
  }
  const uint64_t before = tl::bench::AllocationCount();
  tl::bench::StartTracing();
  for (auto _ : state) {
    runner.Step();
    TapKickOff(engine, ++frame);
  }
  tl::bench::StopTracing();
  tl::bench::ReportAllocations(state, before);
}
BENCHMARK(BM_FullMatchFrame)->Name("MatchFrame/fullMatch")->Iterations(10000)->ReportAggregatesOnly(true);

}  // namespace
