// The game's part of each drawn frame of the window: the fixed game frames that the real time
// since the last drawn frame asks for, each with the virtual user's look at the screen first and
// the house advert's clock. Nothing here knows SDL, so a test can drive it at any frame rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fixed_step.h"

namespace tl {

class Engine;
class VirtualUser;

class GameLoop {
 public:
  static constexpr float kInterstitialSeconds = 5.0f;  // a house advert closes by itself after this

  // `user` may be null (a person plays); both must outlive the loop.
  GameLoop(Engine& engine, VirtualUser* user) : engine_(engine), user_(user) {}

  // Runs the game frames due after `realSeconds` of real time; returns how many ran (0 when the
  // display draws faster than the game steps: the frame is drawn again with the same state).
  int Step(double realSeconds);
  // Exactly one game frame, whatever the clock says (a screenshot run).
  void StepOne() { RunFrame(); }
  int64_t framesRun() const { return framesRun_; }

 private:
  void RunFrame();

  Engine& engine_;
  VirtualUser* user_;
  FixedStep pacer_;
  float advertShown_ = 0.0f;  // engine seconds the interstitial has been up
  int64_t framesRun_ = 0;
};

// The virtual user's event lines from `printed` on, moving `printed` past them; each match's "full
// time" line is followed by the match's report, a line per side.
std::vector<std::string> TakeAutoplayLines(const VirtualUser& user, size_t& printed);
// The same lines, written to `out`.
void PrintAutoplayLines(const VirtualUser& user, size_t& printed, std::FILE* out);

}  // namespace tl
