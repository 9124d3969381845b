/*
 * Both callbacks are empty, so a collider entering this volume changes nothing.
 */
#include "setpieces/o_corner_trigger_controller.h"

#include "platform/physics.h"

namespace tl {

void OCornerTriggerController::Start() {}

void OCornerTriggerController::OnTriggerEnter(Collider&) {}

}  // namespace tl
