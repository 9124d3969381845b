#include "platform/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {
// Real clocks tick in nanoseconds while 1/60 is no whole number of them: a drawn frame of exactly
// one game frame's length must still count as one.
constexpr double kRoundingSlack = 1e-9;  // game frames
}  // namespace

int FixedStep::Advance(double realSeconds) {
  if (realSeconds > 0.0) owed_ += realSeconds;
  const double due = std::floor(owed_ / kFrameSeconds + kRoundingSlack);
  if (due > kMaxFramesPerDraw) {
    owed_ = 0.0;
    return kMaxFramesPerDraw;
  }
  owed_ = std::max(0.0, owed_ - due * kFrameSeconds);
  return static_cast<int>(due);
}

}  // namespace tl
