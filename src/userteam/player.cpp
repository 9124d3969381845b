#include "userteam/player.h"

#include "platform/static_state.h"

namespace tl {

bool Player::noControls = false;

static const StaticReset kReset([] { Player::noControls = false; });

}  // namespace tl
