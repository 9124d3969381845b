// A celebration figure: on AnimatePlayer it runs forward with "Anim_Soccer_happy_run_and_hand_move"
// and then plays the two queued cheering clips; Reset stops it and puts it back where it started.
// Callbacks: Start, Update. No match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace tl {

class CPlayerScript : public Behaviour {
 public:
  CPlayerScript();

  Vector3 InitialPosition{0.0f};  // where the figure stood when it started

  void AnimatePlayer();
  void Reset();

  void Start() override;
  void Update() override;

 private:
  bool placed_ = false;  // InitialPosition holds the start position
};

}  // namespace tl
