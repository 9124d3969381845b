// A score on the HUD, on its own screen text: both teams' goals ("3 - 1", the user's first in the
// first half and the computer's first in the second), or one team's alone on an element that moves
// to that team's side of the screen when the teams change ends.
// Callbacks: FixedUpdate. Reads GameManager::playerTeamGoals, opponentTeamGoals and IsFirstHalf.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class ScoreFieldController : public Behaviour {
 public:
  static constexpr float kLeftX = 0.1f;    // viewport x of a single score on the left
  static constexpr float kRightX = 0.19f;  // viewport x of a single score on the right

  bool playerGoals = false;    // show the user's goals
  bool oppositeGoals = false;  // show the computer's goals

  void FixedUpdate() override;

 private:
  void MoveTo(float x);
};

}  // namespace tl
