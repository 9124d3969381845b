// The full-time dialog's WATCH GOALS: the match's goals played again in order. The dialog steps
// off the screen while they play and comes back when they end (the last one over, or the back key).
// Callbacks: Update, pointer release. Reads the replay of the scene; no match fields.
#pragma once

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace tl {

class WatchGoalsButton final : public Behaviour {
 public:
  void Update() override;
  void OnPointerUpAsButton(const PointerEventData&) override;

 private:
  bool dialogAway_ = false;
  Vector3 dialogAt_{0.0f};  // the dialog's place before it stepped away
};

}  // namespace tl
