// The cost of the engine's own frame: 200 objects with two behaviours each that do nothing, so
// the figure is the bookkeeping of the frame itself (phases, lifecycle checks, fixed step).
#include <benchmark/benchmark.h>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"

namespace {

struct Idle : tl::Behaviour {
  void Update() override { benchmark::DoNotOptimize(this); }
};
struct IdleFixed : tl::Behaviour {
  void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

void BM_EmptyFrame200Objects(benchmark::State& state) {
  tl::HeadlessRunner runner({}, 0.02f);  // one fixed step per frame
  runner.scene().Build([&] {
    for (int i = 0; i < 200; ++i) {
      tl::GameObject& object = runner.scene().CreateObject("object");
      object.AddComponent<Idle>();
      object.AddComponent<IdleFixed>();
    }
  });
  runner.Step(1);
  for (auto _ : state) runner.Step(1);
}
BENCHMARK(BM_EmptyFrame200Objects);

}  // namespace
