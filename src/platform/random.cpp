#include "platform/random.h"

#include <algorithm>
#include <cmath>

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

int Random::Between(int min, int max) {
  // Lemire's multiply-and-shift over one 32-bit draw, rejecting the few products that would favour
  // some values.
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(max) - min) + 1u;
  if (range == 0u) return static_cast<int>(static_cast<uint32_t>(generator_()));  // the whole int range
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(generator_())) * range;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(generator_())) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::Unit() {
  constexpr float kSpan = 4294967296.0f;  // 2^32: one draw fills a float's 24 bits
  const float unit = static_cast<float>(generator_()) / kSpan;
  return unit >= 1.0f ? std::nextafter(1.0f, 0.0f) : unit;
}

bool Random::Chance(double chance) {
  constexpr double kSpan = 18446744073709551616.0;  // 2^64: two draws fill a double's 53 bits
  const double low = static_cast<double>(generator_());
  const double high = static_cast<double>(generator_());
  double unit = (low + high * 4294967296.0) / kSpan;
  if (unit >= 1.0) unit = std::nextafter(1.0, 0.0);
  return unit < chance;
}

float Random::Normal(float mean, float spread) {
  float x, y, r2;
  do {
    x = static_cast<float>(2.0f * Unit() - 1.0);
    y = static_cast<float>(2.0f * Unit() - 1.0);
    r2 = x * x + y * y;
  } while (r2 > 1.0 || r2 == 0.0);
  const float scale = std::sqrt(-2.0f * std::log(r2) / r2);
  return y * scale * spread + mean;
}

}  // namespace tl
