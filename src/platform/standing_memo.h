// An answer worked out from where things stand (positions and turns), kept for the rest of the
// frame while no transform anywhere has moved: asked again, it is read back instead of worked out.
// Objects are freed only between frames, so what was alive when it was worked out still is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/transform.h"

namespace tl {

template <class T>
class StandingMemo {
 public:
  // True when the answer kept for `frame` still holds; `extra` is whatever else it depends on
  // that moving nothing could change (a list's length, say).
  bool Holds(int64_t frame, size_t extra) const {
    return frame_ == frame && stamp_ == Transform::latestStamp() && extra_ == extra;
  }
  const T& value() const { return value_; }
  const T& Keep(int64_t frame, size_t extra, const T& value) {
    frame_ = frame;
    stamp_ = Transform::latestStamp();
    extra_ = extra;
    value_ = value;
    return value_;
  }

 private:
  int64_t frame_ = -1;
  uint64_t stamp_ = 0;
  size_t extra_ = 0;
  T value_{};
};

}  // namespace tl
