/*
 * Maps quality levels to render settings and names, and lets AutoQuality lower the level from
 * measured frame times. The caller passes Measure the time of each match frame and, when it
 * returns true, draws the next ones at the new quality().
 */
#include "shell/render_quality.h"

#include <algorithm>

namespace tl {

// Values follow the field order of QualitySettings. High leaves the switch and takes the last
// return.
QualitySettings SettingsFor(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {768, 1, 0, 50, 0.75f};
    case RenderQuality::Medium:
      return {1024, 1, 0, 100, 1.0f};
    case RenderQuality::High:
      break;
  }
  return {2048, 4, 4, 100, 1.0f};
}

std::optional<RenderQuality> QualityNamed(std::string_view name) {
  if (name == "low") return RenderQuality::Low;
  if (name == "medium") return RenderQuality::Medium;
  if (name == "high") return RenderQuality::High;
  return std::nullopt;
}

const char* NameOf(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return "low";
    case RenderQuality::Medium:
      return "medium";
    case RenderQuality::High:
      break;
  }
  return "high";
}

std::optional<RenderQuality> QualityOf(GraphicsQuality option) {
  switch (option) {
    case GraphicsQuality::Low:
      return RenderQuality::Low;
    case GraphicsQuality::Medium:
      return RenderQuality::Medium;
    case GraphicsQuality::High:
      return RenderQuality::High;
    case GraphicsQuality::Auto:
      break;
  }
  return std::nullopt;
}

bool AutoQuality::Measure(double milliseconds) {
  if (settled_) return false;
  // Frames 1 to 10 are skipped and 11 to 40 timed, so the 40th decides; a step down starts the
  // count again.
  if (++seen_ <= kWarmUpFrames) return false;
  times_.push_back(milliseconds);
  if (static_cast<int>(times_.size()) < kMeasuredFrames) return false;
  // Only the middle element has to be in place, so no full sort is needed. A few very slow frames
  // hardly move it, as they would an average.
  std::nth_element(times_.begin(), times_.begin() + kMeasuredFrames / 2, times_.end());
  const double middle = times_[kMeasuredFrames / 2];
  times_.clear();
  seen_ = 0;
  if (middle <= kBudgetMilliseconds || quality_ == RenderQuality::Low) {
    settled_ = true;
    return false;
  }
  quality_ = quality_ == RenderQuality::High ? RenderQuality::Medium : RenderQuality::Low;
  return true;
}

}  // namespace tl
