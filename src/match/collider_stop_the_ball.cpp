#include "match/collider_stop_the_ball.h"

#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace tl {

void ColliderStopTheBall::OnCollisionEnter(Collision& collision) {
  for (const ContactPoint& contact : collision.contacts) {
    Collider* other = contact.otherCollider;
    if (other == nullptr || !other->gameObject().CompareTag(contract::tags::kBall)) continue;
    // The ball's body is on its object or a parent of the collider.
    if (Rigidbody* rb = other->attachedRigidbody()) {
      rb->SetVelocity(Vector3(0.0f));
      rb->SetAngularVelocity(Vector3(0.0f));
    }
    return;
  }
}

}  // namespace tl
