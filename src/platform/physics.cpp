// Rigid bodies, colliders and the fixed-step world. (The step itself is being built out.)
#include "platform/physics.h"

#include <algorithm>
#include <cassert>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace tl {

void Rigidbody::AddForce(const Vector3& impulse) {
  if (!isKinematic && mass > 0.0f) velocity_ += impulse / mass;
}
void Rigidbody::AddTorque(const Vector3& impulse) {
  if (!isKinematic && mass > 0.0f) angularVelocity_ += impulse / mass;
}
Vector3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::SetPosition(const Vector3& p) {
  transform().SetPosition(p);
}
void Rigidbody::OnAttach() {
  engine().physics().Add(*this);
}
void Rigidbody::OnDetach() {
  engine().physics().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody>();
}
bool Collider::isLive() const {
  return enabled && !destroyRequested() && gameObject().activeInHierarchy();
}
Vector3 Collider::worldCenter() const {
  return transform().TransformPoint(center);
}
Bounds Collider::bounds() const {
  const Vector3 c = worldCenter();
  return Bounds{c, c};
}
Vector3 Collider::ClosestPoint(const Vector3& point) const {
  return point;
}
void Collider::OnAttach() {
  engine().physics().Add(*this);
}
void Collider::OnDetach() {
  engine().physics().Remove(*this);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
  collider.id_ = nextColliderId_++;
  colliders_.push_back(&collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
  bodies_.push_back(&body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
  std::erase(bodies_, &body);
}

void PhysicsWorld::Step(float dt) {
  (void)dt;
  (void)engine_;
}

}  // namespace tl
