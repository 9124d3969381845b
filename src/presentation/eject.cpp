/*
 * Holding the key launches one copy each time game time passes nextfire; a missing template leaves
 * nextfire unchanged.
 */
#include "presentation/eject.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/instantiate.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace tl {

void eject::Update() {
  const float now = time().time;
  if (!engine().input().GetKey(KeyCode::F) || now <= nextfire) return;
  GameObject* original = proj.get();
  if (original == nullptr) return;
  // Counted from this frame: a shot at 10.0 s with firerate 0.5 blocks others through 10.5.
  nextfire = now + firerate;
  GameObject& copy = Instantiate(*original, transform().position(), transform().rotation());
  copy.SetActive(true);
  if (Rigidbody* body = copy.GetComponent<Rigidbody>()) body->SetVelocity(copy.transform().forward() * speed);
}

}  // namespace tl
