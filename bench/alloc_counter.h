// Counts the heap allocations of the benchmark program: every operator new in the process goes
// through the counter, so a benchmark reads how many a frame makes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tl::bench {

// Allocations since the program started (all threads).
uint64_t AllocationCount();
// Between these, with TL_ALLOC_TRACE=N in the environment, the first N allocations print their
// call stacks to standard error.
void StartTracing();
void StopTracing();
// Sets the benchmark's "allocs" counter: allocations since `before` per iteration.
inline void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace tl::bench
