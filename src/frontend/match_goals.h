// One result label of the bracket screen: the stored score of its cup match as "02 - 10", or the
// label removed while the match is still to be played. Callback: Update. No match fields.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"

namespace tl {

class MatchGoals : public Behaviour {
 public:
  int32_t matchnumber = 1;  // the slot's cup match, 1 to 7

  void Update() override;
};

}  // namespace tl
