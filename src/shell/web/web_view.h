// What the page's canvas shows and where a finger lands on it, worked out apart from the browser so
// that the rules can be tested natively: the canvas fills the window, its drawing buffer follows
// the device pixel ratio up to kMaxPixelRatio (a 3x phone draws at 2x: a third of the pixels to
// fill for a picture the eye cannot tell apart), and touches arrive in CSS pixels from the top left
// and reach the engine in drawn pixels from the bottom left.
#pragma once

#include <map>

#include "platform/maths.h"

namespace tl {

struct CanvasSize {
  int cssWidth = 0, cssHeight = 0;  // CSS pixels the canvas covers
  int width = 0, height = 0;        // pixels of its drawing buffer

  static constexpr double kMaxPixelRatio = 2.0;
  // The buffer for a canvas of `cssWidth` x `cssHeight` at the device's pixel ratio (capped; a ratio
  // below 1 or unknown counts as 1); never smaller than a pixel.
  static CanvasSize For(double cssWidth, double cssHeight, double devicePixelRatio);

  // A point `cssX`, `cssY` from the canvas's top left in drawn pixels from its bottom left.
  Vector2 ToPixels(double cssX, double cssY) const;
  // Portrait: the game is played in landscape, and a phone held upright is asked to turn.
  bool portrait() const { return cssHeight > cssWidth; }
};

// The browser names each finger with a number that may be large and is reused; the engine's
// fingers are small numbers from 1 up, the lowest free one at each touch.
class FingerNumbers {
 public:
  int Down(long browserId);
  // The engine's number of a finger on the screen, or -1.
  int Find(long browserId) const;
  void Up(long browserId) { numbers_.erase(browserId); }
  void Clear() { numbers_.clear(); }
  bool empty() const { return numbers_.empty(); }

 private:
  std::map<long, int> numbers_;
};

}  // namespace tl
