#include "setpieces/o_corner_kick_handler.h"

namespace tl {

void OCornerKickHandler::Start() {}

void OCornerKickHandler::Update() {}

Routine OCornerKickHandler::PassTheBall() {
  co_return;
}

}  // namespace tl
