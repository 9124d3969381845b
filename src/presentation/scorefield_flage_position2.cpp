/*
 * Mirror image of scoreFieldFlagePosition: right in the first half, left in the second, written
 * every frame without comparing.
 */
#include "presentation/scorefield_flage_position2.h"

#include "match/game_manager.h"
#include "platform/game_object.h"

namespace tl {

void scorefieldFlagePosition2::Update() {
  const float x = GameManager::SharedObject().IsFirstHalf ? kRightX : kLeftX;
  const Vector3 at = transform().position();
  transform().SetPosition({x, at.y, at.z});
}

}  // namespace tl
