/*
 * Picks the plate's x by the half every frame and moves the transform only when that x differs.
 */
#include "presentation/name_plate_position.h"

#include "match/game_manager.h"
#include "platform/game_object.h"

namespace tl {

void NamePlatePosition::Update() {
  const float x = GameManager::SharedObject().IsFirstHalf ? firstHalfX : secondHalfX;
  const Vector3 at = transform().position();
  if (at.x != x) transform().SetPosition({x, at.y, at.z});
}

}  // namespace tl
