/*
 * Sizes the canvas's drawing buffer, maps page points into it, and lends browser touches small
 * finger numbers.
 */
#include "shell/web/web_view.h"

#include <algorithm>
#include <cmath>

namespace tl {

CanvasSize CanvasSize::For(double cssWidth, double cssHeight, double devicePixelRatio) {
  // Clamp would let NaN through, so it is tested for first; a ratio of 3 becomes 2.
  const double ratio =
      std::isfinite(devicePixelRatio) ? std::clamp(devicePixelRatio, 1.0, kMaxPixelRatio) : 1.0;
  CanvasSize size;
  size.cssWidth = std::max(1, static_cast<int>(std::lround(cssWidth)));
  size.cssHeight = std::max(1, static_cast<int>(std::lround(cssHeight)));
  size.width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  size.height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  return size;
}

Vector2 CanvasSize::ToPixels(double cssX, double cssY) const {
  const double sx = static_cast<double>(width) / cssWidth;
  const double sy = static_cast<double>(height) / cssHeight;
  // Flips y: with height 800 and scale 2, a cssY of 100 gives 800 - 200 = 600.
  return Vector2(static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy));
}

int FingerNumbers::Down(long browserId) {
  const auto held = numbers_.find(browserId);
  // A repeated Down keeps the number already given.
  if (held != numbers_.end()) return held->second;
  // With 1 and 3 held, the search stops at 2.
  int next = 1;
  while (std::any_of(numbers_.begin(), numbers_.end(), [&](const auto& kv) { return kv.second == next; }))
    ++next;
  numbers_[browserId] = next;
  return next;
}

int FingerNumbers::Find(long browserId) const {
  const auto it = numbers_.find(browserId);
  return it == numbers_.end() ? -1 : it->second;
}

}  // namespace tl
