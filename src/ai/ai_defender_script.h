// A defender of the computer's team ("AIDefender"): guards its own third (ball x > 28), chases any
// ball held within 50 units, clears it with a lofted kick or passes to a defender or midfielder.
// Callbacks: Start, Update (the loop of AiOutfieldPlayer). The ball asks it whether it runs while it
// carries the ball (MovingFlag).
#pragma once

#include <vector>

#include "ai/ai_outfield_player.h"
#include "match/moving_flag.h"

namespace tl {

class AI_DefenderScript : public AiOutfieldPlayer, public MovingFlag {
 public:
  AI_DefenderScript();

  // Formation slots still free in this run of the app (never freed again once taken); three only.
  static bool Position1Available;
  static bool Position2Available;
  static bool Position3Available;

  bool isMovingNow() const override { return isMoving; }

  Routine MakeAPass() override;
  Routine KickTheBall() override;

  void Start() override;

  const std::vector<Ref<Transform>>& GetDefenders() const { return defenders; }
  const std::vector<Ref<Transform>>& GetMidfielders() const { return midfielders; }

 private:
  std::vector<Ref<Transform>> defenders;    // every "AIDefender", this one included
  std::vector<Ref<Transform>> midfielders;  // every "AIMidfiielder": pass targets only
};

}  // namespace tl
