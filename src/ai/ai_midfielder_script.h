// A midfielder of the computer's team ("AIMidfiielder"): chases and supports while the ball is in the
// middle band and shoots beyond x = -32. During a throw-in or corner it switches itself off and hands
// its object to OpponentFoulHandler or OCornerKickHandler, which switch it on again afterwards.
// Callbacks: Start, Update (the loop of AiOutfieldPlayer).
#pragma once

#include <vector>

#include "ai/ai_outfield_player.h"

namespace tl {

class AI_MidfielderScript : public AiOutfieldPlayer {
 public:
  AI_MidfielderScript();

  // Formation slots still free in this run of the app (never freed again once taken).
  static bool Position1Available;
  static bool Position2Available;
  static bool Position3Available;
  static bool Position4Available;

  // (to x - from x, to y - from y) times the mass of the ball's body; only x and y take part.
  Vector2 GetForceFrom(const Vector3& fromPos, const Vector3& toPos) const;

  Routine MakeAPass() override;
  Routine KickTheBall() override;

  const std::vector<Ref<Transform>>& GetMidfielders() const { return midfielders; }

 protected:
  // Hands the object to the throw-in or corner handler instead of pausing.
  void PauseForSetPiece() override;

 private:
  void HandOverTo(Behaviour* handler);

  std::vector<Ref<Transform>> midfielders;  // every "AIMidfiielder", this one included
};

}  // namespace tl
