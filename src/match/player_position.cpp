#include "match/player_position.h"

#include "platform/static_state.h"

namespace tl {

bool PlayerPosition::PlayerTurn = true;

static const StaticReset kReset([] { PlayerPosition::PlayerTurn = true; });

}  // namespace tl
