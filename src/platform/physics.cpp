#include "platform/physics.h"

namespace tl {

void PhysicsWorld::Step(float dt) {
  (void)dt;
  (void)engine_;
}

}  // namespace tl
