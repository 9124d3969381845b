// Marks an object of the computer's team. It has no fields and no operations, and nothing looks for
// it (the ball's "ComputerPlayer" is a tag, not this class).
#pragma once

#include "platform/behaviour.h"

namespace tl {

class ComputerPlayer : public Behaviour {};

}  // namespace tl
