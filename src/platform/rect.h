// A rectangle in screen pixels, used by the screen elements, the immediate-mode GUI and the joystick.
// The same struct serves both screen frames: GUI pixels (origin top left, y down) and touch and
// element pixels (origin bottom left, y up); each user says which frame it holds.
#pragma once

#include <algorithm>

#include "platform/maths.h"

namespace tl {

struct Rect {
  float x = 0.0f;  // left edge, pixels
  float y = 0.0f;  // top edge in GUI pixels, bottom edge in screen pixels
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return width <= 0.0f || height <= 0.0f; }
  // Half-open on the far edges, so neighbouring rectangles never both hold a point.
  bool Contains(const Vector2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  Rect Offset(const Vector2& by) const { return {x + by.x, y + by.y, width, height}; }
  // The common part of two rectangles; an empty rectangle (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(xMax(), o.xMax()), bottom = std::min(yMax(), o.yMax());
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
  }
  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace tl
