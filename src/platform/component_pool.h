// Memory for the engine's objects and components, by size. Things of one size made one after
// another lie side by side, so the frame's walk over thousands of behaviours reads memory in order
// however scattered the rest of the heap is. A freed block goes back to its size's list and is used
// again; the pages themselves are kept for the life of the process.
#pragma once

#include <cstddef>
#include <new>

namespace tl {

class ComponentPool {
 public:
  static constexpr size_t kGranule = 16;    // bytes: sizes are rounded up to this, and blocks aligned to it
  static constexpr size_t kLargest = 2048;  // bytes: anything bigger comes from the heap as usual

  // A block of at least `bytes`, aligned to kGranule; throws std::bad_alloc like operator new.
  static void* Allocate(size_t bytes);
  // Gives back a block from Allocate of the same `bytes`.
  static void Free(void* block, size_t bytes) noexcept;
  // Pooled blocks handed out and not yet given back, of every size.
  static size_t BlocksInUse();
  // Blocks of `bytes`'s size that were given back and wait to be handed out again before any new
  // block of that size is carved from a page.
  static size_t FreeBlocks(size_t bytes);
};

// For std::allocate_shared: the object and its reference counts in one pooled block.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n == 1 && alignof(T) <= ComponentPool::kGranule)
      return static_cast<T*>(ComponentPool::Allocate(sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1 && alignof(T) <= ComponentPool::kGranule) {
      ComponentPool::Free(p, sizeof(T));
      return;
    }
    ::operator delete(p, std::align_val_t(alignof(T)));
  }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace tl
