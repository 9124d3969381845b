// Runs the engine without a window: fixed frame time, seeded, the same run every time. Tests, the
// demo and the benchmarks drive the game through it.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine.h"

namespace tl {

class HeadlessRunner {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessRunner(const EngineConfig& config = {}, float frameSeconds = kDefaultFrameSeconds);

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  float frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }

  // Steps `frames` frames of the fixed frame time.
  void Step(int frames = 1);
  // Steps until `done` holds after a frame or `maxFrames` have run; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(float seconds);
  int64_t framesRun() const { return framesRun_; }

 private:
  std::unique_ptr<Engine> engine_;
  float frameSeconds_;
  int64_t framesRun_ = 0;
};

}  // namespace tl
