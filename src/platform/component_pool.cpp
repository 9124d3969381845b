#include "platform/component_pool.h"

#include <array>
#include <mutex>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TL_POOL_POISONS 1
#endif
#ifdef TL_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace tl {

namespace {

constexpr size_t kClasses = ComponentPool::kLargest / ComponentPool::kGranule;
constexpr size_t kPageBytes = 64 * 1024;  // carved into blocks of one size

// A free block holds the link to the next free block of its size.
struct FreeBlock {
  FreeBlock* next;
};

// Freed blocks are out of bounds to the address checker until they are handed out again, so a
// component used after its destruction is still caught in the sanitizer build.
void Poison(void* block, size_t bytes) {
#ifdef TL_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}
void Unpoison(void* block, size_t bytes) {
#ifdef TL_POOL_POISONS
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block;
  (void)bytes;
#endif
}

struct SizeClass {
  FreeBlock* free = nullptr;
  size_t freeCount = 0;  // blocks on the free list
  char* next = nullptr;  // the uncarved rest of the newest page
  char* end = nullptr;
  size_t inUse = 0;
};

struct Pools {
  std::mutex guard;  // components are made on the main thread; the lock keeps any other safe
  std::array<SizeClass, kClasses> classes;
  std::vector<char*> pages;
};

// Never destroyed: handles may let go of their blocks during the process's exit.
Pools& ThePools() {
  static Pools* pools = new Pools;
  return *pools;
}

size_t ClassOf(size_t bytes) {
  return (bytes + ComponentPool::kGranule - 1) / ComponentPool::kGranule - 1;
}

}  // namespace

void* ComponentPool::Allocate(size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes, std::align_val_t(kGranule));
  const size_t size = (ClassOf(bytes) + 1) * kGranule;
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.guard);
  SizeClass& c = pools.classes[ClassOf(bytes)];
  ++c.inUse;
  if (FreeBlock* block = c.free) {
    Unpoison(block, size);
    c.free = block->next;
    --c.freeCount;
    return block;
  }
  if (c.next == nullptr || c.next + size > c.end) {
    char* page = static_cast<char*>(::operator new(kPageBytes, std::align_val_t(kGranule)));
    pools.pages.push_back(page);
    c.next = page;
    c.end = page + kPageBytes;
  }
  void* block = c.next;
  c.next += size;
  return block;
}

void ComponentPool::Free(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes == 0 || bytes > kLargest) {
    ::operator delete(block, std::align_val_t(kGranule));
    return;
  }
  const size_t size = (ClassOf(bytes) + 1) * kGranule;
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.guard);
  SizeClass& c = pools.classes[ClassOf(bytes)];
  --c.inUse;
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = c.free;
  c.free = freed;
  ++c.freeCount;
  Poison(block, size);
}

size_t ComponentPool::BlocksInUse() {
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.guard);
  size_t total = 0;
  for (const SizeClass& c : pools.classes) total += c.inUse;
  return total;
}

size_t ComponentPool::FreeBlocks(size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return 0;
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> lock(pools.guard);
  return pools.classes[ClassOf(bytes)].freeCount;
}

}  // namespace tl
