// How much the renderer spends on a picture: the size of the sun's shadow map and how many taps
// each lit pixel reads from them, multisampling, how full the stands are drawn and the scale the world
// is drawn at. Three levels; "auto" starts at the best and steps down while the match frames it
// measures take too long. No GL here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "match/game_options.h"

namespace tl {

enum class RenderQuality { Low, Medium, High };

struct QualitySettings {
  int shadowMapSize = 2048;  // texels square: the sun's map of the stadium, the players and the ball
  int shadowTaps = 1;        // filtered reads of the shadow map per lit pixel
  int samples = 0;           // multisampling wanted; 0 for none
  int crowdPercent = 100;    // of the supporters drawn in the stands
  float renderScale = 1.0f;  // of the window's pixels the world is drawn at
};

QualitySettings SettingsFor(RenderQuality quality);
// "low", "medium" or "high"; none for "auto" (and anything else).
std::optional<RenderQuality> QualityNamed(std::string_view name);
const char* NameOf(RenderQuality quality);
// The level the player's option names; none for auto.
std::optional<RenderQuality> QualityOf(GraphicsQuality option);

// Picks the level from the frames it is shown: it starts at high, and after each run of measured
// match frames whose middle time is over the budget it steps one level down, until the frames fit
// or it reaches low. Then the level stays for the rest of the run.
class AutoQuality {
 public:
  static constexpr double kBudgetMilliseconds = 20.0;  // a frame, at least 50 a second
  static constexpr int kWarmUpFrames = 10;             // skipped after each change: caches fill
  static constexpr int kMeasuredFrames = 30;

  RenderQuality quality() const { return quality_; }
  bool settled() const { return settled_; }
  // One frame of a match drawn at quality() took `milliseconds`; true when the level changed.
  bool Measure(double milliseconds);

 private:
  RenderQuality quality_ = RenderQuality::High;
  bool settled_ = false;
  int seen_ = 0;
  std::vector<double> times_;
};

}  // namespace tl
