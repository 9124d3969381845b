// Engine time. `time` and `deltaTime` are scaled game time (frame time capped at 1/3 s before
// scaling); `unscaledTime` is real time. Physics and FixedUpdate run on fixed 0.02 s steps of
// scaled time. Set by the engine at the start of every frame; read by everyone. The clocks add up
// in double precision (the *AsDouble fields); the float fields are those sums rounded, so a long
// session neither drifts nor makes waits run fast.
#pragma once

#include <cstdint>

namespace tl {

class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // seconds
  static constexpr float kDefaultFixedDeltaTime = 0.02f;   // seconds

  float time = 0.0f;
  float deltaTime = 0.0f;
  float unscaledTime = 0.0f;
  double timeAsDouble = 0.0;          // the scaled clock itself; `time` is it rounded
  double unscaledTimeAsDouble = 0.0;  // the real clock itself; `unscaledTime` is it rounded
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = kDefaultFixedDeltaTime;
  float fixedTime = 0.0f;  // scaled time of the last fixed step
  int64_t frameCount = 0;
  // True while FixedUpdate and the physics step run; deltaTime then reads fixedDeltaTime.
  bool inFixedStep = false;
};

}  // namespace tl
