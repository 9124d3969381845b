// Rigid bodies, colliders and trigger volumes, stepped on the fixed step. (Being built out.)
#pragma once

namespace tl {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
  // One fixed step of `dt` seconds: integrate, collide, then report triggers and contacts.
  void Step(float dt);

 private:
  Engine& engine_;
};

}  // namespace tl
