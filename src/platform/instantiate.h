// Copies of objects at run time (a shot fired from a template, a spawned prop): the object, its
// children and every component whose type can be copied (Component::Clone), with their fields as
// they stand in the original. References held in fields are copied as they are, not redirected to
// the copy's own parts; a behaviour that needs its own parts looks them up again when it starts.
#pragma once

#include "platform/maths.h"

namespace tl {

class GameObject;

// A copy of `original` in the original's scene, under no parent, standing at the world `position`
// and `rotation`, named after it with "(Clone)" added. Tag, active flags, children and their local
// poses are copied. Its behaviours wake once the whole copy is built, so each sees the others in
// Awake; a component whose type cannot be copied is left out with one log line per type.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation);
// The same, standing where the original stands.
GameObject& Instantiate(const GameObject& original);

}  // namespace tl
