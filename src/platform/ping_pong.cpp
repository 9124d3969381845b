#include "platform/ping_pong.h"

#include <cmath>

namespace tl {

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float wrapped = t - std::floor(t / length) * length;
  // Rounding can land exactly on `length` for a t just below a multiple of it.
  return wrapped >= length ? 0.0f : wrapped;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return length - std::fabs(Repeat(t, 2.0f * length) - length);
}

}  // namespace tl
