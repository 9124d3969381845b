/*
 * Applies the same fixed turn on every Update, keeping no angle of its own.
 */
#include "presentation/rotate.h"

#include "platform/game_object.h"

namespace tl {

void rotate::Update() {
  transform().Rotate(kTurnPerFrame);
}

}  // namespace tl
