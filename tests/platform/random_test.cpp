// The engine's draws: the same seed gives the same run, they are the very numbers GCC's standard
// distributions give (so the native game plays as it always has), the normal draw spreads as asked
// and chances come out at their rate. The web smoke test compares the browser's draws with these.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tl {
namespace {

TEST(Random, TheSameSeedDrawsTheSameAndAnotherSeedOtherwise) {
  const auto draws = [](uint32_t seed) {
    Random random(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(random.Range(0, 1000)));
      out.push_back(random.Value());
      out.push_back(static_cast<float>(random.Between(-3, 3)));
      out.push_back(random.Unit());
      out.push_back(random.Normal(0.0f, 1.0f));
      out.push_back(random.Chance(0.5f) ? 1.0f : 0.0f);
    }
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

// The same numbers as the standard library's distributions draw over the same generator, which
// libstdc++ computes in these steps; the browser's libc++ does not, which is why the game has its own.
TEST(Random, TheDrawsAreTheNumbersGccsDistributionsDraw) {
#if defined(__GLIBCXX__)
  Random random(11);
  std::mt19937 generator(11);
  int differences = 0;
  for (int i = 0; i < 20000; ++i) {
    const int low = i % 5 - 2, high = low + i % 40;
    differences += random.Between(low, high) != std::uniform_int_distribution<int>(low, high)(generator);
    differences += random.Unit() != std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
    differences += random.Chance(0.37) != std::bernoulli_distribution(0.37)(generator);
    differences += random.Normal(0.5f, 0.7f) != std::normal_distribution<float>(0.5f, 0.7f)(generator);
  }
  EXPECT_EQ(differences, 0);
#else
  GTEST_SKIP() << "built with another standard library than GCC's";
#endif
}

TEST(Random, TheNormalDrawSpreadsAsAsked) {
  constexpr int kDraws = 20000;
  constexpr float kMean = 2.0f, kSpread = 0.5f;
  Random random(3);
  double sum = 0.0, squares = 0.0;
  float lowest = kMean, highest = kMean;
  for (int i = 0; i < kDraws; ++i) {
    const float x = random.Normal(kMean, kSpread);
    sum += x;
    squares += static_cast<double>(x) * x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  const double mean = sum / kDraws;
  const double deviation = std::sqrt(squares / kDraws - mean * mean);
  EXPECT_NEAR(mean, kMean, 0.02);
  EXPECT_NEAR(deviation, kSpread, 0.02);
  EXPECT_LT(lowest, kMean - 3.0f * kSpread);  // a real spread, with tails
  EXPECT_GT(highest, kMean + 3.0f * kSpread);
}

TEST(Random, BetweenKeepsToItsBoundsAndReachesBoth) {
  Random random(9);
  int lowest = 100, highest = -100;
  for (int i = 0; i < 2000; ++i) {
    const int x = random.Between(-3, 4);
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_EQ(lowest, -3);
  EXPECT_EQ(highest, 4);
  EXPECT_EQ(random.Between(6, 6), 6);
}

TEST(Random, AChanceComesUpAtItsRate) {
  Random random(5);
  const struct {
    double chance;
    int fewest, most;  // of 10000
  } cases[] = {{0.0, 0, 0}, {1.0, 10000, 10000}, {0.3, 2850, 3150}, {0.85, 8350, 8650}};
  for (const auto& c : cases) {
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += random.Chance(c.chance);
    EXPECT_GE(hits, c.fewest) << c.chance;
    EXPECT_LE(hits, c.most) << c.chance;
  }
}

}  // namespace
}  // namespace tl
