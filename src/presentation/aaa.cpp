/*
 * Scales the turn by the frame's game time: a 0.02 s frame turns it 1.2 degrees.
 */
#include "presentation/aaa.h"

#include "platform/time.h"

namespace tl {

void aaa::Update() {
  GameObject* centre = pivot.get();
  const Vector3 axis(x, y, z);
  if (centre == nullptr || axis == vec3::zero) return;
  transform().RotateAround(centre->transform().position(), axis, kDegreesPerSecond * time().deltaTime);
}

}  // namespace tl
