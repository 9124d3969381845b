// Fixed game frames under a loop that draws at the display's own rate. The game is stepped in
// frames of 1/60 s of engine time, as the headless runner steps it, so the computer's players (whose
// kicks push the ball once per frame of a wind-up) play the same match on every machine; each drawn
// frame runs as many game frames as the real time since the last one asks for. Time not yet worth a
// whole frame is carried to the next drawn frame. A stall (a long frame, the window dragged) runs at
// most kMaxFramesPerDraw frames and drops the rest, so a slow machine never spirals into ever longer
// frames: the game then runs slower than real time rather than jumping.
#pragma once

namespace tl {

class FixedStep {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;  // engine seconds of one game frame
  static constexpr int kMaxFramesPerDraw = 15;         // game frames: a quarter of a second

  // Adds the real seconds since the last drawn frame (negative counts as none) and returns how many
  // game frames to run before drawing this one.
  int Advance(double realSeconds);
  // Real seconds carried over, always below one game frame.
  double owed() const { return owed_; }

 private:
  double owed_ = 0.0;
};

}  // namespace tl
