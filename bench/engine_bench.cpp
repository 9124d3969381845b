// The cost of the engine's own frame: objects with behaviours that do nothing, so the figure is
// the bookkeeping of the frame itself (phases, lifecycle checks, fixed step). EngineFrame/objects:N
// must cost the same per object for 100, 1 000 and 10 000 objects.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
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

// N objects, each with a behaviour that updates; one in ten also has a fixed step.
void BM_EngineFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  tl::HeadlessRunner runner({}, 0.02f);
  runner.scene().Build([&] {
    for (int i = 0; i < count; ++i) {
      tl::GameObject& object = runner.scene().CreateObject("object");
      object.AddComponent<Idle>();
      if (i % 10 == 0) object.AddComponent<IdleFixed>();
    }
  });
  runner.Step(10);
  const uint64_t before = tl::bench::AllocationCount();
  for (auto _ : state) runner.Step(1);
  tl::bench::ReportAllocations(state, before);
}
BENCHMARK(BM_EngineFrame)
    ->Name("EngineFrame")
    ->ArgName("objects")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->ReportAggregatesOnly(true);

}  // namespace
