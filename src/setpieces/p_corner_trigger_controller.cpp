#include "setpieces/p_corner_trigger_controller.h"

#include "platform/physics.h"

namespace tl {

void PCornerTriggerController::Start() {}

void PCornerTriggerController::OnTriggerEnter(Collider&) {}

}  // namespace tl
