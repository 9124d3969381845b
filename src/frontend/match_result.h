// A score label of the result display: the user's goals, the opponent's or both ("2 - 01"); it turns
// red once the user's side is behind. Callback: FixedUpdate. Reads playerTeamGoals and
// opponentTeamGoals.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class MatchResult : public Behaviour {
 public:
  bool ourTeamScore = true;       // show the user's goals
  bool opponentTeamScore = true;  // with ourTeamScore: also " - " and the opponent's goals

  void FixedUpdate() override;
};

}  // namespace tl
