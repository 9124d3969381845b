// The cost of one GUI pass of a busy match screen: 40 draw calls, like the action buttons, the
// power bar in its group, a dozen turned radar markers, labels and buttons reading a held finger.
#include <benchmark/benchmark.h>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/headless_runner.h"
#include "platform/input.h"

namespace {

constexpr int kMarkers = 12;   // both teams' players and the ball on the radar
constexpr int kTextures = 21;  // buttons, flags, bar and radar background
constexpr int kButtons = 4;    // menu buttons of the pause dialog
constexpr int kLabels = 3;     // clock, half, score

struct MatchScreen : tl::Behaviour {
  tl::TexturePtr image = tl::Texture::Make("button", 110, 110);
  tl::TexturePtr marker = tl::Texture::Make("marker", 16, 16);
  void OnGUI() override {
    tl::Gui& gui = engine().gui();
    gui.BeginGroup({1800.0f, 128.0f, 43.0f, 118.0f});
    gui.DrawTexture({0.0f, 0.0f, 43.0f, 236.0f}, image);
    gui.EndGroup();
    for (int i = 1; i < kTextures; ++i) gui.DrawTexture({20.0f * i, 900.0f, 110.0f, 110.0f}, image);
    gui.color = {1.0f, 1.0f, 1.0f, 0.5f};
    gui.RotateAroundPivot(-30.0f, {1500.0f, 230.0f});
    for (int i = 0; i < kMarkers; ++i) gui.DrawTexture({1200.0f + 40.0f * i, 200.0f, 16.0f, 16.0f}, marker);
    gui.RotateAroundPivot(30.0f, {1500.0f, 230.0f});
    gui.color = tl::colors::white;
    for (int i = 0; i < kButtons; ++i)
      benchmark::DoNotOptimize(gui.Button({700.0f, 300.0f + 120.0f * i, 400.0f, 100.0f}, image));
    for (int i = 0; i < kLabels; ++i) gui.Label({20.0f, 20.0f + 40.0f * i, 200.0f, 30.0f}, "45:00");
  }
};

void BM_GuiPassOf40DrawCalls(benchmark::State& state) {
  tl::HeadlessRunner runner;
  auto& screen = runner.scene().CreateObject("GameGUI").AddComponent<MatchScreen>();
  runner.engine().input().TouchDown(0, {900.0f, 700.0f});  // a finger on the first button
  runner.Step(2);
  tl::Gui& gui = runner.engine().gui();
  for (auto _ : state) {
    gui.BeginPass();
    gui.BeginCall(screen);
    screen.OnGUI();
    gui.EndCall();
    gui.EndPass();
    benchmark::DoNotOptimize(gui.displayList().data());
  }
  state.SetItemsProcessed(state.iterations() * (kTextures + kMarkers + kButtons + kLabels));
}
BENCHMARK(BM_GuiPassOf40DrawCalls);

}  // namespace
