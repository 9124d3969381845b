#include "setpieces/opponent_foul_handler.h"

namespace tl {

void OpponentFoulHandler::Start() {}

void OpponentFoulHandler::Update() {}

Routine OpponentFoulHandler::PassTheBall() {
  co_return;
}

}  // namespace tl
