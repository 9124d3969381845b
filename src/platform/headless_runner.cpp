/*
 * Drives the engine in frames of a set length; the other stepping calls go through Step, which
 * counts them.
 */
#include "platform/headless_runner.h"

#include <cmath>

namespace tl {

HeadlessRunner::HeadlessRunner(const EngineConfig& config, float frameSeconds)
    : engine_(std::make_unique<Engine>(config)), frameSeconds_(frameSeconds) {}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->Frame(frameSeconds_);
    ++framesRun_;
  }
}

bool HeadlessRunner::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

void HeadlessRunner::StepSeconds(float seconds) {
  // The subtraction absorbs float rounding: a quotient of 30.00001 gives 30 frames, not 31, while
  // 30.5 still gives 31.
  Step(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f)));
}

}  // namespace tl
