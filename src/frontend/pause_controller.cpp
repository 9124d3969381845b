#include "frontend/pause_controller.h"

#include "platform/static_state.h"

namespace tl {

bool PauseController::isPaused = false;

static const StaticReset kReset([] { PauseController::isPaused = false; });

}  // namespace tl
