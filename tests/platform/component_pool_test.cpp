// The pool that objects and components are made in: blocks of a size side by side, freed blocks
// used again, nothing freed while a handle still needs it, and freed blocks fenced off from the
// address checker in the sanitizer build.
#include "platform/component_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/behaviour.h"
#include "platform/headless_runner.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TL_TEST_ASAN 1
#endif
#ifdef TL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace tl {
namespace {

uintptr_t Address(const void* p) {
  return reinterpret_cast<uintptr_t>(p);
}

TEST(ComponentPool, BlocksOfASizeLieSideBySideAlignedAndApartAndFreedOnesComeBack) {
  struct Case {
    size_t bytes;
    size_t stride;  // the size rounded up to the granule
  };
  for (const Case c : {Case{1, 16}, Case{40, 48}, Case{17, 32}, Case{200, 208}, Case{2048, 2048}}) {
    // The pool serves the whole process: blocks that earlier objects of this size gave back are
    // handed out first, wherever they lie. Take them out of the way, so the forty are carved new.
    std::vector<void*> given(ComponentPool::FreeBlocks(c.bytes));
    for (void*& block : given) block = ComponentPool::Allocate(c.bytes);
    ASSERT_EQ(ComponentPool::FreeBlocks(c.bytes), 0u) << c.bytes << ": every given-back block handed out";
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
      blocks.push_back(ComponentPool::Allocate(c.bytes));  // past a page of the largest
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(Address(blocks[i]) % ComponentPool::kGranule, 0u) << c.bytes;
      std::memset(blocks[i], static_cast<int>(i + 1), c.bytes);  // the whole size is usable
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
      EXPECT_TRUE(bytes[0] == i + 1 && bytes[c.bytes - 1] == i + 1)
          << c.bytes << ": block " << i << " overlaps another";
    }
    // Made one after another from the same page: each right after the one before.
    int sideBySide = 0;
    for (size_t i = 1; i < blocks.size(); ++i)
      sideBySide += Address(blocks[i]) - Address(blocks[i - 1]) == c.stride;
    EXPECT_GE(sideBySide, 37) << c.bytes << ": at most two page breaks in forty blocks";
    const size_t inUse = ComponentPool::BlocksInUse();
    ComponentPool::Free(blocks[3], c.bytes);
    EXPECT_EQ(ComponentPool::BlocksInUse(), inUse - 1);
    EXPECT_EQ(ComponentPool::Allocate(c.bytes), blocks[3]) << c.bytes << ": the freed block is used again";
    EXPECT_EQ(ComponentPool::FreeBlocks(c.bytes), 0u) << c.bytes;
    for (void* b : blocks) ComponentPool::Free(b, c.bytes);
    EXPECT_EQ(ComponentPool::BlocksInUse(), inUse - blocks.size());
    EXPECT_EQ(ComponentPool::FreeBlocks(c.bytes), blocks.size()) << c.bytes;
    for (void* b : given) ComponentPool::Free(b, c.bytes);
  }
  // Bigger than the pool's sizes: from the heap, usable and given back.
  void* big = ComponentPool::Allocate(ComponentPool::kLargest + 1);
  std::memset(big, 0, ComponentPool::kLargest + 1);
  ComponentPool::Free(big, ComponentPool::kLargest + 1);
}

struct Tally : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(ComponentPool, ADestroyedComponentsBlockWaitsForItsLastHandle) {
  HeadlessRunner runner;
  GameObject& object = runner.scene().CreateObject("board");
  runner.Step(1);
  const size_t before = ComponentPool::BlocksInUse();
  Ref<Tally> handle(&object.AddComponent<Tally>());
  EXPECT_EQ(ComponentPool::BlocksInUse(), before + 1) << "the component and its counts in one block";
  runner.Step(2);
  EXPECT_EQ(handle->updates, 2);
  runner.scene().Destroy(*handle);
  runner.Step(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ComponentPool::BlocksInUse(), before + 1) << "the handle still reads the block's counts";
  handle.reset();
  EXPECT_EQ(ComponentPool::BlocksInUse(), before);
}

#ifdef TL_TEST_ASAN
TEST(ComponentPool, AFreedBlockIsOutOfBoundsToTheAddressChecker) {
  void* block = ComponentPool::Allocate(48);
  EXPECT_FALSE(__asan_address_is_poisoned(block));
  ComponentPool::Free(block, 48);
  EXPECT_TRUE(__asan_address_is_poisoned(block));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 40));
  void* again = ComponentPool::Allocate(48);
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 40));
  ComponentPool::Free(again, 48);
}
#endif

}  // namespace
}  // namespace tl
