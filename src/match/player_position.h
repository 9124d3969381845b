// The user's kick-off taker. For now it carries only the class-wide kick-off flag that the menus,
// the goals and the user's players share; placing the takers and starting play come with the kick-off.
#pragma once

#include "platform/behaviour.h"

namespace tl {

class PlayerPosition : public Behaviour {
 public:
  // The user's team kicks off next. True when the class is first used.
  static bool PlayerTurn;
};

}  // namespace tl
