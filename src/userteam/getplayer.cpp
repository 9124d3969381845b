/*
 * Update copies the followed position's x and z, doing nothing without a target.
 */
#include "userteam/getplayer.h"

namespace tl {

void getplayer::Update() {
  Transform* followed = player.get();
  if (followed == nullptr) return;
  const Vector3 target = followed->position();
  transform().SetPosition({target.x, transform().position().y, target.z});
}

}  // namespace tl
