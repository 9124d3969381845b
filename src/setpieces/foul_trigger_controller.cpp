#include "setpieces/foul_trigger_controller.h"

#include "platform/physics.h"

namespace tl {

void FoulTriggerController::Start() {}

void FoulTriggerController::OnTriggerEnter(Collider&) {}

}  // namespace tl
