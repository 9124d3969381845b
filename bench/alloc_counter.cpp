// The counting allocator: the global operator new and delete of the benchmark program, over malloc.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gAllocations{0};
std::atomic<int> gTraceLeft{0};      // allocations still to print a call stack for
thread_local bool tInTrace = false;  // the stack printer allocates too

// With TL_ALLOC_TRACE=N set, the benchmark's measured loop prints the call stacks of its first N
// allocations to standard error, to find where a frame allocates.
void Trace() {
  if (tInTrace || gTraceLeft.load(std::memory_order_relaxed) <= 0) return;
  tInTrace = true;
  gTraceLeft.fetch_sub(1);
  void* frames[24];
  const int depth = backtrace(frames, 24);
  const char line[] = "---- allocation\n";
  (void)!write(2, line, sizeof line - 1);
  backtrace_symbols_fd(frames, depth, 2);
  tInTrace = false;
}

void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace tl::bench {
uint64_t AllocationCount() {
  return gAllocations.load(std::memory_order_relaxed);
}

void StartTracing() {
  if (const char* n = std::getenv("TL_ALLOC_TRACE")) gTraceLeft.store(std::atoi(n));
}

void StopTracing() {
  gTraceLeft.store(0);
}
}  // namespace tl::bench

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
