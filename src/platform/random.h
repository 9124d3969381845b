// The one seeded random generator of an engine. Runs are reproducible from the seed.
#pragma once

#include <cstdint>
#include <random>

namespace tl {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }
  // An integer in [min, max): max is excluded. Returns min when the range is empty.
  int Range(int min, int max);
  // A real in [min, max]: max is included. Bounds may come in either order.
  float Range(float min, float max);
  // A real in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace tl
