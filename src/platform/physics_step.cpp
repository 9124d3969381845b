// The world's fixed step: what takes part, the integrator with its swept sphere contacts, bodies
// that only rest on the ground, and dynamic spheres kept apart. The step then hands over to the
// trigger and contact search and the dispatch (physics_events.cpp).
//
// Index of this file:
// [SECTION] Tuning
// [SECTION] World: the step
// [SECTION] World: the swept sphere of a body
// [SECTION] World: bodies without a swept sphere
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_geometry.h"
#include "platform/physics_grid.h"

namespace tl {

using namespace physics;

namespace {

//-------------------------------------------------------------------------------------------------
// [SECTION] Tuning
//-------------------------------------------------------------------------------------------------

constexpr float kGroundedSlop = 0.005f;  // units: a sphere this close above the ground rolls on it
constexpr float kSlowSpin = 1e-6f;       // radians per second: a slower spin does not turn the body

}  // namespace

//-------------------------------------------------------------------------------------------------
// [SECTION] World: the step
//-------------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  assert(!locked_ && !dispatching_ && "PhysicsWorld::Step was called from inside a physics callback");
  (void)engine_;
  if (dt <= 0.0f) return;
  StepState& state = *scratch_;
  state.Clear();
  locked_ = true;

  // 1. What takes part: bodies and enabled colliders on active objects that are not being destroyed.
  RebindIfNeeded();
  Gather(state);

  // 2. Dynamic bodies: gravity and drag, then the swept move with its bounces.
  MoveBodies(state, dt);

  // 3. Triggers: every pair of a trigger and a collider with a body that met during the step.
  FindTriggers(state);

  // 4. Contacts: solid pairs that touched this step and were not touching after the last one.
  FindContacts(state);

  // 5. Callbacks, once nothing walks the lists: exits, enters and stays, then collisions.
  locked_ = false;
  dispatching_ = true;
  Dispatch(state);
  dispatching_ = false;
}

void PhysicsWorld::Gather(StepState& state) {
  size_t& bodyCount = state.bodyCount;
  bodyCount = 0;
  // A slot for every body there is, made at once: bodies that wake later in the match (the players'
  // capsules as the ball comes near) then cost the step no allocation.
  while (state.bodies.size() < bodies_.size())
    state.bodies.emplace_back().path.reserve(kMaxSweepsPerStep + 2);
  for (Rigidbody* body : bodies_) {
    body->stepIndex_ = -1;
    if (body->destroyRequested() || !body->gameObject().activeInHierarchy()) continue;
    body->stepIndex_ = static_cast<int>(bodyCount);
    if (bodyCount == state.bodies.size()) state.bodies.emplace_back().path.reserve(kMaxSweepsPerStep + 2);
    StepState::Body& entry = state.bodies[bodyCount++];
    entry.body = body;
    entry.dynamic = !body->isKinematic;
    entry.sweep = -1;
    entry.path.clear();
  }

  if (tableDirty_) {
    state.List(colliders_);
    tableDirty_ = false;
  }
  state.movingLive.clear();
  state.movingSolids.clear();
  state.movingTriggers.clear();
  state.bodyLive.clear();
  for (const int slot : state.attached) {
    StepState::Entry& entry = state.table[slot];
    Collider& collider = *entry.collider;
    entry.live = collider.isLive();
    if (!entry.live) continue;
    entry.body = collider.body_ != nullptr ? collider.body_->stepIndex_ : -1;
    entry.shape = MakeShape(collider);
    state.movingLive.push_back(slot);
    (collider.isTrigger ? state.movingTriggers : state.movingSolids).push_back(slot);
    if (entry.body < 0) continue;
    StepState::Body& body = state.bodies[entry.body];
    if (body.dynamic && body.sweep < 0 && !collider.isTrigger && entry.type == ColliderShape::Sphere)
      body.sweep = slot;
    state.bodyLive.push_back(slot);
  }
  // Static colliders stay put: only what changed since the last step is made and filed again.
  for (const int slot : state.statics) {
    // The usual case, nothing changed, checked here without a call.
    const StepState::Entry& e = state.table[slot];
    const Collider& c = *e.collider;
    const bool unchanged = e.live && c.enabled && !c.destroyRequested() && e.object->activeInHierarchy() &&
                           (c.isTrigger ? kTriggerGrid : kSolidGrid) == e.grid &&
                           e.transform->worldStamp() <= e.stamp && StepState::SameInputs(e, c);
    if (!unchanged) state.Refresh(slot);
  }
}

void PhysicsWorld::MoveBodies(StepState& state, float dt) {
  for (int index = 0; index < static_cast<int>(state.bodyCount); ++index) {
    StepState::Body& entry = state.bodies[index];
    if (!entry.dynamic) continue;
    Rigidbody& body = *entry.body;
    Transform& transform = body.transform();

    Vector3 v = body.velocity_;
    Vector3 w = body.angularVelocity_;
    if (body.useGravity) v += gravity * dt;
    v *= 1.0f / (1.0f + std::max(0.0f, body.drag) * dt);
    w *= 1.0f / (1.0f + std::max(0.0f, body.angularDrag) * dt);

    const Vector3 start = transform.position();
    entry.path.push_back(start);
    const Vector3 moved =
        entry.sweep >= 0 ? SweepSphereBody(state, index, v, w, dt) : MoveOnGround(state, index, v, dt);
    if (entry.path.size() < 2 || entry.path.back() != start + moved) entry.path.push_back(start + moved);

    body.velocity_ = v;
    body.angularVelocity_ = w;
    transform.SetPosition(start + moved);
    if (const float spin = glm::length(w); spin > kSlowSpin)
      transform.SetRotation(AngleAxis(spin * dt * kRadToDeg, w / spin) * transform.rotation());
    for (const int slot : state.movingLive)
      if (StepState::Entry& e = state.table[slot]; e.body == index) e.shape = MakeShape(*e.collider);
  }
  SeparateDynamicSpheres(state);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] World: the swept sphere of a body
//-------------------------------------------------------------------------------------------------

// One body's solid sphere on its way through a step: what it may hit, how it answers a touch and
// where it has got to. SweepSphereBody takes it through the stages below in order, each going on
// from where the last left it.
struct PhysicsWorld::SphereSweep {
  // What a stretch of the move touches first: the ground, a solid collider (its index in the
  // table) or nothing.
  static constexpr int kNothing = -2;
  static constexpr int kGround = -1;
  struct Touch {
    float first = 2.0f;  // the fraction of the stretch at the touch; above 1 for none
    int hit = kNothing;
    Vector3 normal = vec3::up;
  };

  SphereSweep(PhysicsWorld& world, StepState& state, int index, Vector3& v, Vector3& w, float dt)
      : world(world),
        state(state),
        entry(state.bodies[index]),
        index(index),
        self(entry.sweep),
        sphere(static_cast<const SphereCollider&>(*state.table[self].collider)),
        r(state.table[self].shape.radius),
        start(state.table[self].shape.center),
        bodyStart(entry.path.front()),
        p(start),
        v(v),
        w(w),
        dt(dt) {}

  // Solid colliders the sphere can hit: not its own body's, not triggers, not on a layer it does
  // not meet, and not other dynamic bodies (those are settled after every body has moved).
  bool Obstacle(int j) const {
    const StepState::Entry& o = state.table[j];
    if (j == self || o.collider->isTrigger || o.body == index) return false;
    if (!world.LayersMeet(sphere.layer, o.collider->layer)) return false;
    return o.body < 0 || !state.bodies[o.body].dynamic;
  }
  Vector3 VelocityOf(int j) const {
    const int body = state.table[j].body;
    return body >= 0 ? state.bodies[body].body->velocity_ : Vector3(0.0f);
  }
  Surface SurfaceOf(int j) const {
    if (j < 0)
      return Surface{Average(sphere.bounciness, world.groundBounciness),
                     Average(sphere.friction, world.groundFriction)};
    const Collider& other = *state.table[j].collider;
    return Surface{Average(sphere.bounciness, other.bounciness), Average(sphere.friction, other.friction)};
  }
  bool Touched(int j) const {
    for (const StepState::Contact& c : state.contacts)
      if (c.self == self && c.other == j) return true;
    return false;
  }

  // The first touch of the stretch d, which is what is left of the step (`remaining`, a fraction
  // of it). Only what the swept box reaches is looked at, in table order: the earliest touch wins,
  // and of touches at the same moment the first collider listed.
  Touch FirstTouchOf(const Vector3& d, float remaining) {
    Touch touch;
    if (world.groundEnabled)
      if (const float t = FirstTouchGround(p, d, r); t >= 0.0f) {
        touch.first = t;
        touch.hit = kGround;
      }
    state.ListSolids(SweptBounds(p, d, r + kTouchDistance));
    for (const int j : state.candidates) {
      if (!Obstacle(j)) continue;
      const float t = FirstTouch(state.table[j].shape, p, d, r);
      if (t < 0.0f || t >= touch.first) continue;
      Vector3 n;
      SignedDistance(state.table[j].shape, p + d * t, n);
      if (glm::dot(d - VelocityOf(j) * (dt * remaining), n) >= 0.0f) continue;  // touching but parting
      touch.first = t;
      touch.hit = j;
      touch.normal = n;
    }
    return touch;
  }

  // At a touch the sphere bounces and turns, and every touch but the ground's is kept as a contact.
  void Answer(const Touch& touch) {
    const Vector3 before = v;
    const Vector3 surfaceVelocity = touch.hit >= 0 ? VelocityOf(touch.hit) : Vector3(0.0f);
    RespondSphere(v, w, touch.normal, r, SurfaceOf(touch.hit), surfaceVelocity, world.bounceThreshold);
    if (touch.hit == kGround) {
      grounded = true;
      p.y = std::max(p.y, kGroundHeight + r);
    } else {
      state.contacts.push_back(
          {self, touch.hit, p - touch.normal * r, touch.normal, surfaceVelocity - before});
    }
    entry.path.push_back(bodyStart + (p - start));
  }

  // Along the velocity to each first touch, answering it there and going on with what is left of
  // the step, for at most kMaxSweepsPerStep touches.
  void MoveFromTouchToTouch() {
    float remaining = 1.0f;
    for (int sweep = 0; sweep < kMaxSweepsPerStep && remaining > 0.0f; ++sweep) {
      const Vector3 d = v * (dt * remaining);
      const Touch touch = FirstTouchOf(d, remaining);
      if (touch.hit == kNothing) {
        p += d;
        break;
      }
      p += d * touch.first;
      Answer(touch);
      remaining *= 1.0f - touch.first;
    }
  }

  // Push out of whatever the sphere still overlaps: it was put inside by its transform, or a
  // grazing touch was rounded away. Such an overlap is a contact like any other. The colliders are
  // taken in table order, each against the sphere where the earlier ones left it, so after each
  // push the search starts again from where the sphere now is, past the collider that pushed.
  void PushOutOfOverlaps() {
    for (int pushedBy = -1;;) {
      state.ListSolids(SweptBounds(p, Vector3(0.0f), r));
      const int before = pushedBy;
      for (const int j : state.candidates) {
        if (j <= pushedBy || !Obstacle(j)) continue;
        Vector3 n;
        const float depth = r - SignedDistance(state.table[j].shape, p, n);
        if (depth <= kTouchDistance) continue;
        p += n * depth;
        const Vector3 surfaceVelocity = VelocityOf(j);
        const float approach = glm::dot(v - surfaceVelocity, n);
        const Vector3 was = v;
        if (approach < 0.0f) v -= n * approach;
        if (!Touched(j)) state.contacts.push_back({self, j, p - n * r, n, surfaceVelocity - was});
        pushedBy = j;
        break;
      }
      if (pushedBy == before) break;
    }
  }

  // Never below the ground; on it, or within the slop above it, the sphere rolls.
  void KeepAboveGround() {
    if (world.groundEnabled && p.y < kGroundHeight + r) {
      p.y = kGroundHeight + r;
      v.y = std::max(v.y, 0.0f);
    }
    grounded = grounded || (world.groundEnabled && p.y - r - kGroundHeight <= kGroundedSlop);
  }

  // Rolling resistance: the ground takes a fixed deceleration off a sphere rolling on it.
  void SlowWhileRolling() {
    if (grounded && sphere.rollingFriction > 0.0f) {
      const float planarSpeed = std::sqrt(v.x * v.x + v.z * v.z);
      const float slowing = sphere.rollingFriction * glm::length(world.gravity) * dt;
      const float keep = planarSpeed > slowing ? (planarSpeed - slowing) / planarSpeed : 0.0f;
      v.x *= keep;
      v.z *= keep;
      w *= keep;
    }
  }

  PhysicsWorld& world;
  StepState& state;
  StepState::Body& entry;
  const int index;  // the body, in the step's list
  const int self;   // its solid sphere, in the table
  const SphereCollider& sphere;
  const float r;            // units: the sphere's radius in the world
  const Vector3 start;      // the sphere's centre at the start of the step
  const Vector3 bodyStart;  // the body's position then
  Vector3 p;                // the sphere's centre now
  Vector3& v;               // units per second
  Vector3& w;               // radians per second
  const float dt;           // seconds
  bool grounded = false;    // on the ground at some time in the step
};

// Moves the body's solid sphere along its velocity, stopping at each first touch with the ground
// or a solid collider that is not dynamic, responding there and going on with what is left of the
// step. Returns how far the body moved. Every touch but the ground's is kept as a contact.
Vector3 PhysicsWorld::SweepSphereBody(StepState& state, int index, Vector3& v, Vector3& w, float dt) {
  SphereSweep sweep(*this, state, index, v, w, dt);
  sweep.MoveFromTouchToTouch();
  sweep.PushOutOfOverlaps();
  sweep.KeepAboveGround();
  sweep.SlowWhileRolling();
  return sweep.p - sweep.start;
}

//-------------------------------------------------------------------------------------------------
// [SECTION] World: bodies without a swept sphere
//-------------------------------------------------------------------------------------------------

// A dynamic body without a solid sphere (a box or a capsule) only rests on the ground: its lowest
// point is held at y = 0 and the ground's friction slows it. It passes through other colliders.
Vector3 PhysicsWorld::MoveOnGround(StepState& state, int index, Vector3& v, float dt) {
  Vector3 moved = v * dt;
  if (!groundEnabled) return moved;
  float lowest = std::numeric_limits<float>::max();
  const Collider* lowestCollider = nullptr;
  for (const int slot : state.movingLive) {
    const StepState::Entry& e = state.table[slot];
    if (e.body == index && !e.collider->isTrigger && e.shape.bounds.min.y + moved.y < lowest) {
      lowest = e.shape.bounds.min.y + moved.y;
      lowestCollider = e.collider;
    }
  }
  if (lowestCollider == nullptr || lowest >= kGroundHeight) return moved;
  moved.y += kGroundHeight - lowest;
  if (v.y < 0.0f) {
    const float approach = -v.y;
    const float restitution =
        approach < bounceThreshold ? 0.0f : Clamp01(Average(lowestCollider->bounciness, groundBounciness));
    v.y = restitution * approach;
    const float slowing =
        std::max(0.0f, Average(lowestCollider->friction, groundFriction)) * (1.0f + restitution) * approach;
    const float planarSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    const float keep = planarSpeed > slowing ? (planarSpeed - slowing) / planarSpeed : 0.0f;
    v.x *= keep;
    v.z *= keep;
  }
  return moved;
}

// Two dynamic spheres that ended the step overlapping are pushed apart in inverse proportion to
// their masses and exchange a normal impulse. Only the ball is dynamic in a match; this keeps two
// balls of a debug scene from passing through each other.
void PhysicsWorld::SeparateDynamicSpheres(StepState& state) {
  for (size_t i = 0; i < state.bodyCount; ++i) {
    for (size_t j = i + 1; j < state.bodyCount; ++j) {
      StepState::Body& x = state.bodies[i];
      StepState::Body& y = state.bodies[j];
      if (!x.dynamic || !y.dynamic || x.sweep < 0 || y.sweep < 0) continue;
      StepState::Entry& lx = state.table[x.sweep];
      StepState::Entry& ly = state.table[y.sweep];
      if (!LayersMeet(lx.collider->layer, ly.collider->layer)) continue;
      const Vector3 between = lx.shape.center - ly.shape.center;
      const float distance = glm::length(between);
      const float reach = lx.shape.radius + ly.shape.radius;
      if (distance >= reach) continue;
      const Vector3 n = distance > kShortLength ? between / distance : vec3::up;
      const float inverseX = 1.0f / std::max(x.body->mass, kLeastMass);
      const float inverseY = 1.0f / std::max(y.body->mass, kLeastMass);
      const float share = 1.0f / (inverseX + inverseY);
      const Vector3 push = n * (reach - distance) * share;
      x.body->transform().SetPosition(x.body->transform().position() + push * inverseX);
      y.body->transform().SetPosition(y.body->transform().position() - push * inverseY);
      const Vector3 vx = x.body->velocity_;
      const Vector3 vy = y.body->velocity_;
      if (const float approach = glm::dot(vx - vy, n); approach < 0.0f) {
        const float bounce = Average(lx.collider->bounciness, ly.collider->bounciness);
        const float restitution = -approach < bounceThreshold ? 0.0f : Clamp01(bounce);
        const float impulse = -(1.0f + restitution) * approach * share;
        x.body->velocity_ += n * impulse * inverseX;
        y.body->velocity_ -= n * impulse * inverseY;
      }
      for (const int slot : state.movingLive)
        if (StepState::Entry& e = state.table[slot];
            e.body == static_cast<int>(i) || e.body == static_cast<int>(j))
          e.shape = MakeShape(*e.collider);
      state.contacts.push_back({x.sweep, y.sweep, lx.shape.center - n * lx.shape.radius, n, vy - vx});
    }
  }
}

}  // namespace tl
