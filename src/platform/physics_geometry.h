// The geometry under the physics world: the three collider shapes posed in world space, their
// distances and closest points, the first touch of a moving sphere (exact, so no speed tunnels),
// overlaps of shapes at rest, and how a sphere answers a touch. Pure functions of their arguments:
// they read no world and no transform, apart from MakeShape and Inertia, which read a collider's.
// Shared by the world's pieces (physics*.cpp) and tested directly; not part of the engine's interface.
#pragma once

#include "platform/maths.h"
#include "platform/physics.h"

namespace tl::physics {

// ---- tuning ---------------------------------------------------------------------------------

inline constexpr float kGroundHeight = 0.0f;        // units: the ground plane is y = 0
inline constexpr float kTouchDistance = 1e-4f;      // units: a sphere this close to a surface touches it
inline constexpr float kSolidSphereInertia = 0.4f;  // I = 0.4 m r² for a solid sphere
inline constexpr float kBoxInertiaDivisor =
    18.0f;                                      // mean of a box's principal moments: m (x² + y² + z²) / 18
inline constexpr int kSegmentSearchSteps = 40;  // golden-section steps along a capsule's axis against a box
inline constexpr float kTiny = 1e-12f;          // units²: squared lengths below this have no direction
inline constexpr float kShortLength = 1e-6f;    // units: a shorter vector has no direction
inline constexpr float kSlowSpeed = 1e-6f;      // units per second: a slower slip is none
inline constexpr float kParallelMove = 1e-9f;   // units: a move this short along an axis runs parallel to it
inline constexpr float kLeastMass = 1e-6f;      // mass units: a lighter body is taken to weigh this
inline constexpr float kLeastInertia = 1e-6f;   // mass units × units²: the least moment of inertia

// ---- shapes in world space ------------------------------------------------------------------

// A collider at its transform's pose, in world units. Made once per step for the colliders of
// bodies and kept from step to step for static ones, so that the many queries of a step never walk
// the transform hierarchy.
struct Shape {
  ColliderShape type = ColliderShape::Sphere;
  Vector3 center{0.0f};
  Quaternion rotation = Identity();
  Vector3 half{0.0f};   // box: half extents along its own axes
  float radius = 0.0f;  // sphere and capsule
  Vector3 a{0.0f};      // capsule: the ends of its axis segment (the centres of its caps)
  Vector3 b{0.0f};
  Bounds bounds;
};

// Each shape with its bounds, from world-space sizes; a capsule's centre is its segment's middle.
Shape SphereShape(const Vector3& center, float radius);
Shape BoxShape(const Vector3& center, const Quaternion& rotation, const Vector3& half);
Shape CapsuleShape(const Vector3& a, const Vector3& b, float radius);
// The collider at its transform's current pose, scaled by the scales up its hierarchy.
Shape MakeShape(const Collider& collider);

inline bool BoundsOverlap(const Bounds& x, const Bounds& y) {
  return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y &&
         x.min.z <= y.max.z && x.max.z >= y.min.z;
}

// The box swept by a sphere of radius r moving from p by d.
inline Bounds SweptBounds(const Vector3& p, const Vector3& d, float r) {
  return Bounds{glm::min(p, p + d) - Vector3(r), glm::max(p, p + d) + Vector3(r)};
}

// ---- distances and closest points -----------------------------------------------------------

// Signed distance from p to the shape's surface (negative inside) and the outward normal at the
// nearest surface point. For a box the distance is exact outside and the nearest face inside.
float SignedDistance(const Shape& s, const Vector3& p, Vector3& normal);
float SignedDistance(const Shape& s, const Vector3& p);
// The point of the shape nearest to p (p itself when it is inside).
Vector3 ClosestPointOn(const Shape& s, const Vector3& p);

// ---- sweeps: the first touch of a moving sphere ---------------------------------------------
// Each answers the first fraction t in [0, 1] of the move p -> p + d at which a sphere of radius
// r centred on the moving point touches the shape: 0 when it touches from the start, kNoTouch
// never. They are exact (no stepping), so no speed can carry the ball through a thin post or volume.

inline constexpr float kNoTouch = -1.0f;

float FirstTouch(const Shape& s, const Vector3& p, const Vector3& d, float r);
// The ground as a sweep: only a sphere moving down touches it.
float FirstTouchGround(const Vector3& p, const Vector3& d, float r);

// ---- overlaps of shapes at rest -------------------------------------------------------------

// Whether the two shapes touch or overlap, whatever their kinds.
bool ShapesOverlap(const Shape& x, const Shape& y);

// ---- contact response of a sphere -----------------------------------------------------------

struct Surface {
  float bounciness = 0.0f;
  float friction = 0.0f;
};

// Settles a sphere of radius r against a surface of normal n (pointing at the sphere) that moves
// at `surfaceVelocity`: the normal impulse stops or bounces the approach, and Coulomb friction at
// the contact point (bounded by friction × the normal impulse) turns sliding into rolling. The
// impulses are per unit of the body's mass, so the mass drops out.
void RespondSphere(Vector3& v, Vector3& w, const Vector3& n, float r, const Surface& surface,
                   const Vector3& surfaceVelocity, float bounceThreshold);

// How two touching sides share a bounciness or a friction.
inline float Average(float x, float y) {
  return 0.5f * (x + y);
}

// The body's moment of inertia about any axis, from the shape of its first collider: a solid
// sphere's, or the mean of a box's principal moments for a box or a capsule.
float Inertia(const Rigidbody& body);

}  // namespace tl::physics
