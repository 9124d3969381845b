// A keyboard test of the warm-up animations: A, B and C each raise one of the animation-state
// controller's parameters "warmup1", "warmup2", "warmup3" to 0.2 and lower the other two to 0.
// Not part of any screen's flow. Callbacks: Start (takes the Animator, schedules an empty tick
// every 2 s), Update.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class Animator;

class animationControllernew : public Behaviour {
 public:
  static constexpr float kRaised = 0.2f;       // parameter value of the chosen warm-up
  static constexpr float kTickSeconds = 2.0f;  // seconds between increaseForAnimation calls

  Animator* anim = nullptr;  // the Animator of its own object, taken when it starts
  float animValue = 0.0f;    // kept for the scene; nothing reads it

  animationControllernew();
  void Start() override;
  void Update() override;

 private:
  // Scheduled every two seconds and does nothing yet: the hook for ramping a warm-up up over time.
  void increaseForAnimation() {}
  void Raise(int chosen);
};

}  // namespace tl
