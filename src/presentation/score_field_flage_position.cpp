/*
 * Writes x anew every frame from the half: kLeftX in the first, kRightX in the second.
 */
#include "presentation/score_field_flage_position.h"

#include "match/game_manager.h"
#include "platform/game_object.h"

namespace tl {

void scoreFieldFlagePosition::Update() {
  const float x = GameManager::SharedObject().IsFirstHalf ? kLeftX : kRightX;
  const Vector3 at = transform().position();
  transform().SetPosition({x, at.y, at.z});
}

}  // namespace tl
