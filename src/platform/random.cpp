#include "platform/random.h"

#include <algorithm>

namespace tl {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Drawn by hand rather than with std::uniform_int_distribution so that every standard library
  // gives the same sequence for a seed.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  const uint64_t draw = (static_cast<uint64_t>(generator_()) << 32) | generator_();
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace tl
