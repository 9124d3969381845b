// Rigid bodies, colliders and the fixed-step world, split by what each part does:
//   physics.cpp           the components and the world's registration of them (this file)
//   physics_geometry.cpp  the shapes in world space: distances, sweeps, overlaps, a sphere's response
//   physics_grid.cpp      the broad phase: the table of colliders and the grid of the static ones
//   physics_step.cpp      the step: what takes part, the integrator and the swept sphere contacts
//   physics_events.cpp    triggers and contacts between steps, and the dispatch of the callbacks
//
// Index of this file:
// [SECTION] Rigidbody and Collider
// [SECTION] World: registration
#include "platform/physics.h"

#include <cassert>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_geometry.h"
#include "platform/physics_grid.h"

namespace tl {

using physics::ClosestPointOn;
using physics::Inertia;
using physics::MakeShape;

//-------------------------------------------------------------------------------------------------
// [SECTION] Rigidbody and Collider
//-------------------------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& impulse) {
  assert(mass > 0.0f && "Rigidbody::mass must be above 0 to take an impulse");
  if (!isKinematic && mass > 0.0f) velocity_ += impulse / mass;
}

void Rigidbody::AddTorque(const Vector3& impulse) {
  if (!isKinematic) angularVelocity_ += impulse / Inertia(*this);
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
  return MakeShape(*this).bounds;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  return ClosestPointOn(MakeShape(*this), point);
}

void Collider::OnAttach() {
  engine().physics().Add(*this);
}

void Collider::OnDetach() {
  engine().physics().Remove(*this);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] World: registration
//-------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), scratch_(std::make_unique<StepState>()) {
  layerMeets_.fill(~uint32_t{0});
  // Each step swaps these with the scratch lists of the same size.
  triggerPairs_.reserve(scratch_->sorted.capacity());
  touchingPairs_.reserve(scratch_->touching.capacity());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
  assert(!locked_ && "A collider was added while the physics step walks its lists");
  collider.id_ = nextColliderId_++;
  colliders_.push_back(&collider);
  bindingsDirty_ = true;
  tableDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  assert(!locked_ && !dispatching_ &&
         "A collider was freed during the physics step: use Scene::Destroy, which waits for the end of the "
         "frame");
  std::erase(colliders_, &collider);
  ForgetPairsOf(collider.id_);
  collider.id_ = 0;
  collider.body_ = nullptr;
  collider.slot_ = -1;
  tableDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
  assert(!locked_ && "A rigid body was added while the physics step walks its lists");
  bodies_.push_back(&body);
  bindingsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  assert(!locked_ && !dispatching_ &&
         "A rigid body was freed during the physics step: use Scene::Destroy, which waits for the end of the "
         "frame");
  std::erase(bodies_, &body);
  for (Collider* c : colliders_)
    if (c->body_ == &body) c->body_ = nullptr;
  bindingsDirty_ = true;
}

namespace {
int LayerIndex(int layer) {
  return static_cast<int>(static_cast<unsigned>(layer) % PhysicsWorld::kLayerCount);
}
}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  const int x = LayerIndex(a);
  const int y = LayerIndex(b);
  if (ignore) {
    layerMeets_[x] &= ~(uint32_t{1} << y);
    layerMeets_[y] &= ~(uint32_t{1} << x);
  } else {
    layerMeets_[x] |= uint32_t{1} << y;
    layerMeets_[y] |= uint32_t{1} << x;
  }
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
  return (layerMeets_[LayerIndex(a)] >> LayerIndex(b) & 1u) != 0;
}

void PhysicsWorld::ForgetPairsOf(uint64_t colliderId) {
  auto involves = [colliderId](const auto& entry) {
    return entry.first.a == colliderId || entry.first.b == colliderId;
  };
  std::erase_if(triggerPairs_, involves);
  std::erase_if(touchingPairs_, involves);
}

// Colliders find their body when bodies or colliders come or go. Moving a collider under another
// parent after both were added is not noticed; no scene of the game does that.
void PhysicsWorld::RebindIfNeeded() {
  if (!bindingsDirty_) return;
  for (Collider* c : colliders_) c->body_ = c->gameObject().GetComponentInParent<Rigidbody>();
  bindingsDirty_ = false;
  tableDirty_ = true;  // a collider may have gained or lost its body
}

}  // namespace tl
