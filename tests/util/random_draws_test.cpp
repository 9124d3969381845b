// Draws without repetition and by weight: every value once, refills, the error on an empty
// sequence, which index each draw falls on, weights of 0 never drawn, and lists that cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "util/sequence_random.h"
#include "util/utility_log.h"
#include "util/weights_float_random.h"
#include "util/weights_int_random.h"

namespace tl {
namespace {

// Empties the sequence by asking IsReady before each pop, because RandomPop throws once nothing is
// left. The values come back in the order drawn, so a caller that cares only about which values
// came must sort them.
std::vector<int32_t> PopAll(SequenceRandom& sequence) {
  std::vector<int32_t> drawn;
  while (sequence.IsReady()) drawn.push_back(sequence.RandomPop());
  return drawn;
}

TEST(SequenceRandom, EachValueComesOnceInSomeOrderThenItIsEmpty) {
  Random random(7);
  SequenceRandom sequence(3, random);
  std::vector<int32_t> drawn = PopAll(sequence);
  EXPECT_FALSE(sequence.IsReady());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1, 2}));
}

TEST(SequenceRandom, TheOrderIsRandomOverManySequences) {
  Random random(11);
  std::map<std::vector<int32_t>, int> orders;
  // The 600 sequences share one Random, so each goes on from where the last one stopped. Seeding a
  // new one inside the loop would repeat the same order every time.
  for (int i = 0; i < 600; ++i) {
    SequenceRandom sequence(3, random);
    ++orders[PopAll(sequence)];
  }
  ASSERT_EQ(orders.size(), 6u);  // every order of three values turns up
  // Six equally likely orders over 600 runs give about 100 each, so 60 leaves room for chance but
  // still catches a clear bias.
  for (const auto& [order, times] : orders) EXPECT_GT(times, 60);
}

TEST(SequenceRandom, ResetRefillsWithANewCountOrKeepsTheOldOne) {
  Random random(3);
  SequenceRandom sequence(2, random);
  sequence.RandomPop();
  // One of the two values is already gone here, so a size of 2 below shows a real refill.
  sequence.Reset(0);  // not a new count: the two values come back
  EXPECT_EQ(sequence.count(), 2);
  EXPECT_EQ(sequence.indexes().size(), 2u);
  sequence.Reset(5);
  std::vector<int32_t> drawn = PopAll(sequence);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // A negative count is treated like 0: the sequence keeps the last count it was given, 5, not the
  // 2 it was built with.
  sequence.Reset(-4);
  EXPECT_EQ(sequence.count(), 5);
}

TEST(SequenceRandom, PoppingAnEmptySequenceIsLoggedAndThrown) {
  Random random(1);
  Log log;
  SequenceRandom sequence(1, random, &log);
  sequence.RandomPop();
  try {
    sequence.RandomPop();
    FAIL() << "no error";
  } catch (const UtilityError& error) {
    EXPECT_STREQ(error.what(), "Popped all items");
  }
  EXPECT_TRUE(log.Contains("Popped all items"));
  // The constructor accepts 0 and makes a sequence that is empty from the start, but refuses -1,
  // whereas Reset takes both to mean "keep the count".
  SequenceRandom empty(0, random);
  EXPECT_FALSE(empty.IsReady());
  EXPECT_THROW(empty.RandomPop(), UtilityError);
  EXPECT_THROW(SequenceRandom(-1, random), UtilityError);
}

TEST(UtilityLog, SwitchedOffItWritesNothingButMisuseStillReachesTheCaller) {
  Random random(1);
  Log log;
  SequenceRandom sequence(0, random, &log);
  // This switch is static and so shared by the whole test program. It has to be turned on again
  // below, or later tests that look for log lines would fail.
  UtilityLog::enabled = false;
  EXPECT_THROW(sequence.RandomPop(), UtilityError);
  EXPECT_TRUE(log.lines().empty());
  UtilityLog::enabled = true;
  EXPECT_THROW(sequence.RandomPop(), UtilityError);
  // Two pops threw but one line was written, so the first left no trace.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[Util] Popped all items");
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

TEST(WeightsIntRandom, EachDrawFallsOnTheFirstRunningSumAboveIt) {
  Random random(1);
  WeightsIntRandom weights({1, 0, 3}, random);
  // Running sums: 1, 1 + 0 = 1, 1 + 3 = 4. A weight of 0 repeats the sum before it, so a draw
  // below its sum has already stopped at an earlier index.
  EXPECT_EQ(weights.thresholds(), (std::vector<int32_t>{1, 1, 4}));
  const struct {
    int32_t draw;
    int index;
  } cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}};
  // The comparison is strict: draw 1 is not below the sums 1 and 1, so it passes indexes 0 and 1
  // and stops at 2, where 1 < 4.
  for (const auto& c : cases) EXPECT_EQ(weights.Pick(c.draw), c.index) << "draw " << c.draw;
  try {
    weights.Pick(4);
    FAIL() << "no error";
  } catch (const UtilityError& error) {
    EXPECT_STREQ(error.what(), "WeightsRandom could not found res 4");
  }
}

TEST(WeightsIntRandom, AWeightOfZeroIsNeverDrawnAndTheOthersByTheirShare) {
  Random random(5);
  WeightsIntRandom weights({1, 0, 3}, random);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[weights.Random()];
  EXPECT_EQ(counts[1], 0);
  // Weight 1 of 4 over 4000 draws expects 1000; the margin of 120 is more than four standard
  // deviations (about 27 each).
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[2], 3000, 120);
}

TEST(WeightsFloatRandom, DrawsByRealWeightsAndADrawOfTheWholeSumIsTheLastWeightedIndex) {
  Random random(9);
  WeightsFloatRandom weights({0.5f, 0.0f, 1.5f, 0.0f}, random);
  const struct {
    float draw;
    int index;
  } cases[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 2}, {1.99f, 2}, {2.0f, 2}};
  // The sums are 0.5, 0.5, 2 and 2. A draw of exactly 2.0 is below none of them, yet gives index 2
  // and not 3, whose weight is 0. The whole-number kind throws in the same case.
  for (const auto& c : cases) EXPECT_EQ(weights.Pick(c.draw), c.index) << "draw " << c.draw;
  EXPECT_THROW(weights.Pick(2.5f), UtilityError);
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[weights.Random()];
  EXPECT_EQ(counts[1] + counts[3], 0);
  EXPECT_NEAR(counts[0], 1000, 120);
}

TEST(WeightsRandom, ListsThatCannotDrawAreErrors) {
  Random random(1);
  EXPECT_THROW(WeightsIntRandom({}, random), UtilityError);
  EXPECT_THROW(WeightsFloatRandom({}, random), UtilityError);
  // The sum would pass the largest int32_t, so construction itself fails.
  EXPECT_THROW(WeightsIntRandom({2147483647, 1}, random), UtilityError);
  // Weights that are all 0 can be constructed; the error comes with the first draw.
  WeightsIntRandom none({0, 0}, random);
  try {
    none.Random();
    FAIL() << "no error";
  } catch (const UtilityError& error) {
    EXPECT_STREQ(error.what(), "WeightsRandom could not found res 0");
  }
  WeightsFloatRandom noneReal({0.0f}, random);
  try {
    noneReal.Random();
    FAIL() << "no error";
  } catch (const UtilityError& error) {
    EXPECT_STREQ(error.what(), "WeightsRandom could not found res 0");
  }
}

}  // namespace
}  // namespace tl
