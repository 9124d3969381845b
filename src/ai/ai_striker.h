// A striker of the computer's team ("AIStriker"): chases a ball in the attacking half, supports in the
// middle band and shoots beyond x = -38. Callbacks: Start, Update (the loop of AiOutfieldPlayer).
// Other behaviours steer it from outside: the kick-off rewrites InitialPosition on every physics step
// and makes it pass at once through MakeAPassMethod.
#pragma once

#include <vector>

#include "ai/ai_outfield_player.h"

namespace tl {

class AI_Striker : public AiOutfieldPlayer {
 public:
  AI_Striker();

  // Impulse of a striker's pass: 1200 at every striker's start-up, 1500 from 3 s after a pass.
  static float opponentPassSpeed;
  // Formation slots still free in this run of the app (never freed again once taken).
  static bool Position1Available;
  static bool Position2Available;
  static bool Position3Available;
  static bool Position4Available;

  // Home: where every movement leads while the ball is outside its stretch or play stands.
  using AiOutfieldPlayer::InitialPosition;

  // Starts MakeAPass at once, whoever holds the ball and wherever it is (the computer's kick-off).
  void MakeAPassMethod();

  Routine MakeAPass() override;
  Routine KickTheBall() override;

  void Start() override;

  const std::vector<Ref<Transform>>& GetStrikers() const { return strikers; }

 private:
  std::vector<Ref<Transform>> strikers;  // every "AIStriker", this one included
};

}  // namespace tl
