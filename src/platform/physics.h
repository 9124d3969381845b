// Rigid bodies, colliders and trigger volumes, stepped on the fixed step (0.02 s) after FixedUpdate.
// A ground plane at y = 0 holds bodies up; sphere bodies (the ball) are swept so a 20 units/s ball
// cannot tunnel through a post or a thin trigger. Trigger and collision callbacks are collected
// during the step and dispatched after it, to the enabled behaviours of both objects.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/maths.h"

namespace tl {

class Engine;
class Collider;
class Rigidbody;
class PhysicsWorld;
class Behaviour;

// ---- contacts ---------------------------------------------------------------

// One point where a solid collider touched a body during a step, as seen by the object receiving
// the callback: `thisCollider` is its own, `normal` points from the other collider towards it.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives. The pointers are not owning; they stay valid until the end of
// the frame (destroys are deferred to then). Keep a Ref<> to hold on to anything longer.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object
  Rigidbody* rigidbody = nullptr;      // the other collider's body; nullptr for a static collider
  Vector3 relativeVelocity{0.0f};      // the other's velocity minus this one's, just before impact
  std::vector<ContactPoint> contacts;  // in the order they happened during the step
};

// An axis-aligned box in world space.
struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  bool Contains(const Vector3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

// ---- rigid body -------------------------------------------------------------

// A body moved by the physics step. Its position and rotation are its object's transform: setting
// the transform moves the body (a teleport, seen by triggers on the next step, never swept).
// Only the ball is dynamic in the game; kinematic bodies move only by their transform.
class Rigidbody final : public Component {
 public:
  float mass = 1.0f;          // mass units; impulses are mass × units per second
  float drag = 0.0f;          // per second: velocity shrinks by 1 / (1 + drag × dt) each step
  float angularDrag = 0.05f;  // per second, the same for the spin
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; a ball bounces off it as off a static collider

  Vector3 velocity() const { return velocity_; }  // units per second
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }

  // An impulse: velocity += impulse / mass. Ignored by a kinematic body.
  void AddForce(const Vector3& impulse);
  // An angular impulse: angular velocity += impulse / inertia, with the inertia of a solid
  // sphere (or box) the size of the body's first collider. Ignored by a kinematic body.
  void AddTorque(const Vector3& impulse);

  // The body's position is its object's world position.
  Vector3 position() const;
  void SetPosition(const Vector3& p);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  int stepIndex_ = -1;  // its place in the running step's list; -1 when it takes no part
};

// ---- colliders --------------------------------------------------------------

enum class ColliderShape { Sphere, Box, Capsule };
enum class Axis { X = 0, Y = 1, Z = 2 };

// The base of the three shapes. A collider is solid or a trigger; it belongs to the rigid body on
// its own object or, failing that, on the nearest parent; without one it is static and immovable.
// A disabled collider, or one on an inactive object, is ignored (and leaves every trigger it was in).
// Its layer says which other colliders it meets at all (PhysicsWorld::IgnoreLayerCollision).
class Collider : public Component {
 public:
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;            // 0 to 31; other numbers are taken modulo 32
  Vector3 center{0.0f};     // in the object's local space
  float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed; averaged with the other side
  float friction = 0.6f;    // Coulomb coefficient at contacts; averaged with the other side

  virtual ColliderShape shape() const = 0;
  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Enabled, on an active object and not being destroyed.
  bool isLive() const;

  // The centre in world space.
  Vector3 worldCenter() const;
  // World-space box around the collider at its transform's current pose.
  Bounds bounds() const;
  // The point of the collider nearest to `point` (the point itself when it is inside).
  Vector3 ClosestPoint(const Vector3& point) const;

 protected:
  Collider() = default;
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class PhysicsWorld;
  uint64_t id_ = 0;            // order of registration with the world; 0 while not registered
  Rigidbody* body_ = nullptr;  // the world's cached attachedRigidbody(), refreshed when bodies come or go
  int slot_ = -1;              // its place in the world's table of colliders; -1 before it is listed
};

class SphereCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  float radius = 0.5f;  // units, scaled by the largest axis of the object's scale
  // Rolling resistance on the ground: a rolling sphere slows by rollingFriction × g.
  float rollingFriction = 0.03f;
};

class BoxCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Box; }
  Vector3 size{1.0f};  // units along the object's own axes, scaled by the object's scale
};

class CapsuleCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float radius = 0.5f;       // units
  float height = 2.0f;       // units, end to end including both caps
  Axis direction = Axis::Y;  // the object's own axis the capsule lies along
};

// ---- the world --------------------------------------------------------------

class PhysicsWorld {
 public:
  static constexpr float kDefaultGravity = -9.81f;  // units per second², along y

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity{0.0f, kDefaultGravity, 0.0f};
  bool groundEnabled = true;      // the plane y = 0; it has no collider and reports no collisions
  float groundBounciness = 0.0f;  // averaged with the body's collider
  float groundFriction = 0.6f;    // averaged with the body's collider
  float bounceThreshold = 1.0f;   // units per second: slower impacts do not bounce

  // Which collider layers meet: every pair until told otherwise. Colliders of two layers that do
  // not meet pass through each other and are never in each other's triggers; a pair that was
  // touching or inside when it is told parts on the next step. The matrix is the world's, so it
  // holds across scene loads; layer numbers are taken modulo 32.
  static constexpr int kLayerCount = 32;
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersMeet(int a, int b) const;

  // One fixed step of `dt` seconds, in order: integrate and sweep the bodies, find triggers and
  // contacts, then call OnTriggerExit/Enter/Stay and OnCollisionEnter on both objects.
  //  - A trigger pair is a trigger and any other collider with at least one body between them,
  //    on layers that meet.
  //    Enter comes on the first step they meet, Stay on every step they meet (the first too),
  //    Exit on the first step they do not. An object that is destroyed leaves without an Exit.
  //  - OnCollisionEnter comes when a body's solid sphere first touches a solid collider; the pair
  //    stays in contact, with no new call, while it keeps touching or lies within 0.01 units.
  //  - Each event reaches the trigger's or static side first, then the body's side. Callbacks may
  //    create objects (seen from the next step) and Destroy them (gone at the end of the frame).
  void Step(float dt);

  // True while the step walks its lists; colliders and bodies may not come or go then.
  bool locked() const { return locked_; }
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  struct PairKey {
    uint64_t a = 0;  // the smaller collider id
    uint64_t b = 0;
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
  };
  struct Pair {
    Collider* first = nullptr;   // the collider of the body whose step found the pair
    Collider* second = nullptr;  // the other
  };
  struct StepState;
  void RebindIfNeeded();
  void Gather(StepState& state);
  void MoveBodies(StepState& state, float dt);
  struct SphereSweep;  // one body's sphere on its way through the step, in stages
  Vector3 SweepSphereBody(StepState& state, int body, Vector3& v, Vector3& w, float dt);
  Vector3 MoveOnGround(StepState& state, int body, Vector3& v, float dt);
  void SeparateDynamicSpheres(StepState& state);
  void FindTriggers(StepState& state);
  void FindContacts(StepState& state);
  void Dispatch(StepState& state);
  void ForgetPairsOf(uint64_t colliderId);

  // Bit b of row a: layers a and b meet.
  std::array<uint32_t, kLayerCount> layerMeets_{};
  Engine& engine_;
  bool locked_ = false;       // the step is walking the lists
  bool dispatching_ = false;  // callbacks are running; nothing may be freed
  bool bindingsDirty_ = true;
  bool tableDirty_ = true;  // colliders came or went, or changed bodies: the table is listed again
  uint64_t nextColliderId_ = 1;
  std::vector<Collider*> colliders_;  // registration order
  std::vector<Rigidbody*> bodies_;    // registration order
  static bool ByKey(const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y);
  static bool HasKey(const std::vector<std::pair<PairKey, Pair>>& sorted, const PairKey& key);
  // Overlapping at the end of the last step, sorted by key.
  std::vector<std::pair<PairKey, Pair>> triggerPairs_;
  // Solid pairs in contact at the end of the last step, sorted by key.
  std::vector<std::pair<PairKey, Pair>> touchingPairs_;
  std::vector<Behaviour*> receivers_;   // the behaviours one callback reaches (dispatch scratch)
  std::unique_ptr<StepState> scratch_;  // the colliders' table, the grid and every step's lists
};

}  // namespace tl
