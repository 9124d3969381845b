// Rigid bodies, colliders and the fixed-step world: the geometry of the three shapes (distances,
// sweeps, overlaps), the integrator with its swept sphere contacts, the trigger and contact
// bookkeeping between steps, and the dispatch of the callbacks once the step is over.
//
// Index of this file:
// [SECTION] Tuning
// [SECTION] Shapes in world space
// [SECTION] Distances and closest points
// [SECTION] Sweeps: the first touch of a moving sphere
// [SECTION] Overlaps of shapes at rest
// [SECTION] Contact response of a sphere
// [SECTION] Rigidbody and Collider
// [SECTION] World: the table of colliders and the grid
// [SECTION] World: registration
// [SECTION] World: the step
// [SECTION] World: triggers and contacts
// [SECTION] World: dispatch
#include "platform/physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tl {
namespace {

//-------------------------------------------------------------------------------------------------
// [SECTION] Tuning
//-------------------------------------------------------------------------------------------------

constexpr float kGroundHeight = 0.0f;  // units: the ground plane is y = 0
constexpr int kMaxSweepsPerStep = 4;   // contacts one body resolves per step; the rest of its move is dropped
constexpr float kTouchDistance = 1e-4f;      // units: a sphere this close to a surface touches it
constexpr float kContactSlop = 0.01f;        // units: a pair this close after a step stays in contact
constexpr float kGroundedSlop = 0.005f;      // units: a sphere this close above the ground rolls on it
constexpr float kSolidSphereInertia = 0.4f;  // I = 0.4 m r² for a solid sphere
constexpr float kBoxInertiaDivisor = 18.0f;  // mean of a box's principal moments: m (x² + y² + z²) / 18
constexpr int kSegmentSearchSteps = 40;      // golden-section steps along a capsule's axis against a box
constexpr float kTiny = 1e-12f;              // squared lengths below this have no direction

//-------------------------------------------------------------------------------------------------
// [SECTION] Shapes in world space
//-------------------------------------------------------------------------------------------------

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

// World scale as the product of the scales up the hierarchy; a rotated parent with an uneven
// scale would shear, which no collider of the game needs.
Vector3 LossyScale(const Transform& t) {
  Vector3 scale = glm::abs(t.localScale());
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) scale *= glm::abs(p->localScale());
  return scale;
}

float MaxComponent(const Vector3& v) {
  return std::max(v.x, std::max(v.y, v.z));
}

Vector3 AxisVector(int axis) {
  Vector3 v{0.0f};
  v[axis] = 1.0f;
  return v;
}

Shape MakeShape(const Collider& collider) {
  const Transform& t = collider.transform();
  const Vector3 scale = LossyScale(t);
  Shape s;
  s.type = collider.shape();
  s.center = t.TransformPoint(collider.center);
  s.rotation = t.rotation();
  switch (s.type) {
    case ColliderShape::Sphere: {
      s.radius = std::abs(static_cast<const SphereCollider&>(collider).radius) * MaxComponent(scale);
      s.bounds = Bounds{s.center - Vector3(s.radius), s.center + Vector3(s.radius)};
      break;
    }
    case ColliderShape::Box: {
      s.half = 0.5f * glm::abs(static_cast<const BoxCollider&>(collider).size) * scale;
      // The box's reach along each world axis: its half extents through the absolute rotation.
      Vector3 reach{0.0f};
      for (int i = 0; i < 3; ++i) reach += glm::abs(s.rotation * AxisVector(i)) * s.half[i];
      s.bounds = Bounds{s.center - reach, s.center + reach};
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const int axis = static_cast<int>(capsule.direction);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      s.radius = std::abs(capsule.radius) * across;
      const float halfSegment = std::max(0.0f, 0.5f * std::abs(capsule.height) * scale[axis] - s.radius);
      const Vector3 along = s.rotation * AxisVector(axis) * halfSegment;
      s.a = s.center - along;
      s.b = s.center + along;
      s.bounds = Bounds{glm::min(s.a, s.b) - Vector3(s.radius), glm::max(s.a, s.b) + Vector3(s.radius)};
      break;
    }
  }
  return s;
}

bool BoundsOverlap(const Bounds& x, const Bounds& y) {
  return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y &&
         x.min.z <= y.max.z && x.max.z >= y.min.z;
}

// The box swept by a sphere of radius r moving from p by d.
Bounds SweptBounds(const Vector3& p, const Vector3& d, float r) {
  return Bounds{glm::min(p, p + d) - Vector3(r), glm::max(p, p + d) + Vector3(r)};
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Distances and closest points
//-------------------------------------------------------------------------------------------------

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const Vector3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared < kTiny) return a;
  return a + ab * Clamp01(glm::dot(p - a, ab) / lengthSquared);
}

// Distance from p to the surface of a ball (negative inside) and the outward normal.
float BallDistance(const Vector3& core, float radius, const Vector3& p, Vector3& normal) {
  const Vector3 delta = p - core;
  const float length = glm::length(delta);
  normal = length > 1e-6f ? delta / length : vec3::up;
  return length - radius;
}

// Signed distance from p to the shape's surface (negative inside) and the outward normal at the
// nearest surface point. For a box the distance is exact outside and the nearest face inside.
float SignedDistance(const Shape& s, const Vector3& p, Vector3& normal) {
  switch (s.type) {
    case ColliderShape::Sphere:
      return BallDistance(s.center, s.radius, p, normal);
    case ColliderShape::Capsule:
      return BallDistance(ClosestOnSegment(s.a, s.b, p), s.radius, p, normal);
    case ColliderShape::Box: {
      const Vector3 local = glm::conjugate(s.rotation) * (p - s.center);
      const Vector3 clamped = glm::clamp(local, -s.half, s.half);
      const Vector3 outside = local - clamped;
      const float distance = glm::length(outside);
      if (distance > 0.0f) {
        normal = s.rotation * (outside / distance);
        return distance;
      }
      int face = 0;
      float depth = s.half[0] - std::abs(local[0]);
      for (int i = 1; i < 3; ++i)
        if (const float d = s.half[i] - std::abs(local[i]); d < depth) {
          depth = d;
          face = i;
        }
      Vector3 faceNormal{0.0f};
      faceNormal[face] = local[face] >= 0.0f ? 1.0f : -1.0f;
      normal = s.rotation * faceNormal;
      return -depth;
    }
  }
  return 0.0f;
}

float SignedDistance(const Shape& s, const Vector3& p) {
  Vector3 unused;
  return SignedDistance(s, p, unused);
}

Vector3 ClosestPointOn(const Shape& s, const Vector3& p) {
  if (s.type == ColliderShape::Box) {
    const Vector3 local = glm::conjugate(s.rotation) * (p - s.center);
    return s.center + s.rotation * glm::clamp(local, -s.half, s.half);
  }
  const Vector3 core = s.type == ColliderShape::Sphere ? s.center : ClosestOnSegment(s.a, s.b, p);
  const Vector3 delta = p - core;
  const float length = glm::length(delta);
  return length <= s.radius ? p : core + delta * (s.radius / length);
}

// Shortest distance between segments p1..q1 and p2..q2 (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentDistance(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a < kTiny && e < kTiny) return glm::length(r);
  if (a < kTiny) {
    t = Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e < kTiny) {
      s = Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      s = denominator > kTiny ? Clamp01((b * f - c * e) / denominator) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

// Smallest signed distance from a box to the points of a segment. The signed distance to a convex
// shape is convex along a line, so a golden-section search finds its minimum.
float SegmentBoxDistance(const Vector3& a, const Vector3& b, const Shape& box) {
  constexpr float kGolden = 0.6180339887f;
  float lo = 0.0f;
  float hi = 1.0f;
  for (int i = 0; i < kSegmentSearchSteps; ++i) {
    const float m1 = hi - kGolden * (hi - lo);
    const float m2 = lo + kGolden * (hi - lo);
    if (SignedDistance(box, a + (b - a) * m1) < SignedDistance(box, a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  return SignedDistance(box, a + (b - a) * (0.5f * (lo + hi)));
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Sweeps: the first touch of a moving sphere
//-------------------------------------------------------------------------------------------------
// Each answers the first fraction t in [0, 1] of the move p -> p + d at which a sphere of radius
// r centred on the moving point touches the shape: 0 when it touches from the start, -1 never.
// They are exact (no stepping), so no speed can carry the ball through a thin post or volume.

constexpr float kNoTouch = -1.0f;

float FirstTouchBall(const Vector3& p, const Vector3& d, const Vector3& c, float r) {
  const Vector3 m = p - c;
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return 0.0f;
  const float a = glm::dot(d, d);
  const float b = glm::dot(m, d);
  if (a < kTiny || b >= 0.0f) return kNoTouch;
  const float discriminant = b * b - a * cc;
  if (discriminant < 0.0f) return kNoTouch;
  const float t = (-b - std::sqrt(discriminant)) / a;
  return t <= 1.0f ? std::max(t, 0.0f) : kNoTouch;
}

float EarlierTouch(float x, float y) {
  if (x < 0.0f) return y;
  if (y < 0.0f) return x;
  return std::min(x, y);
}

// The capsule is its cylinder plus two balls; the first touch of the union is the first of the
// parts, and the cylinder only counts where its touch lies between the two caps.
float FirstTouchCapsule(const Vector3& p, const Vector3& d, const Vector3& a, const Vector3& b, float r) {
  const Vector3 axis = b - a;
  const float length = glm::length(axis);
  float best = kNoTouch;
  if (length > 1e-6f) {
    const Vector3 u = axis / length;
    const Vector3 m = p - a;
    const Vector3 mAcross = m - u * glm::dot(m, u);
    const Vector3 dAcross = d - u * glm::dot(d, u);
    const float qa = glm::dot(dAcross, dAcross);
    const float qb = glm::dot(mAcross, dAcross);
    const float qc = glm::dot(mAcross, mAcross) - r * r;
    if (qc <= 0.0f) {
      const float along = glm::dot(m, u);
      if (along >= 0.0f && along <= length) return 0.0f;
    } else if (qa > kTiny && qb < 0.0f) {
      const float discriminant = qb * qb - qa * qc;
      if (discriminant >= 0.0f) {
        const float t = (-qb - std::sqrt(discriminant)) / qa;
        const float along = glm::dot(m + d * t, u);
        if (t <= 1.0f && along >= 0.0f && along <= length) best = std::max(t, 0.0f);
      }
    }
  }
  best = EarlierTouch(best, FirstTouchBall(p, d, a, r));
  return EarlierTouch(best, FirstTouchBall(p, d, b, r));
}

// Against the box grown by r (Ericson 5.5.7): the slab test on the box grown square gives the
// entry; entered beside an edge or a corner, the rounded box there is a capsule around an edge.
float FirstTouchBox(const Shape& box, const Vector3& p, const Vector3& d, float r) {
  const Quaternion toLocal = glm::conjugate(box.rotation);
  const Vector3 lp = toLocal * (p - box.center);
  const Vector3 ld = toLocal * d;
  const Vector3& h = box.half;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float grown = h[i] + r;
    if (std::abs(ld[i]) < 1e-9f) {
      if (std::abs(lp[i]) > grown) return kNoTouch;
      continue;
    }
    float t1 = (-grown - lp[i]) / ld[i];
    float t2 = (grown - lp[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return kNoTouch;
  }
  const Vector3 q = lp + ld * enter;
  float side[3] = {0.0f, 0.0f, 0.0f};
  int outside = 0;
  for (int i = 0; i < 3; ++i)
    if (q[i] < -h[i] || q[i] > h[i]) {
      side[i] = q[i] < 0.0f ? -1.0f : 1.0f;
      ++outside;
    }
  if (outside <= 1) return enter;
  auto edge = [&](int axis) {
    Vector3 e0{0.0f};
    for (int j = 0; j < 3; ++j)
      if (j != axis) e0[j] = side[j] * h[j];
    Vector3 e1 = e0;
    e0[axis] = -h[axis];
    e1[axis] = h[axis];
    return FirstTouchCapsule(lp, ld, e0, e1, r);
  };
  if (outside == 2) {
    for (int axis = 0; axis < 3; ++axis)
      if (side[axis] == 0.0f) return edge(axis);
  }
  return EarlierTouch(EarlierTouch(edge(0), edge(1)), edge(2));
}

float FirstTouch(const Shape& s, const Vector3& p, const Vector3& d, float r) {
  switch (s.type) {
    case ColliderShape::Sphere:
      return FirstTouchBall(p, d, s.center, s.radius + r);
    case ColliderShape::Capsule:
      return FirstTouchCapsule(p, d, s.a, s.b, s.radius + r);
    case ColliderShape::Box:
      return FirstTouchBox(s, p, d, r);
  }
  return kNoTouch;
}

// The ground as a sweep: only a sphere moving down touches it.
float FirstTouchGround(const Vector3& p, const Vector3& d, float r) {
  if (d.y >= 0.0f) return kNoTouch;
  const float gap = p.y - r - kGroundHeight;
  if (gap <= kTouchDistance) return 0.0f;
  const float t = gap / -d.y;
  return t <= 1.0f ? t : kNoTouch;
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Overlaps of shapes at rest
//-------------------------------------------------------------------------------------------------

// Separating-axis test of two boxes (Ericson 4.4.1): the 3 + 3 face axes and the 9 edge products.
bool BoxesOverlap(const Shape& x, const Shape& y) {
  Vector3 ax[3];
  Vector3 bx[3];
  for (int i = 0; i < 3; ++i) {
    ax[i] = x.rotation * AxisVector(i);
    bx[i] = y.rotation * AxisVector(i);
  }
  float rot[3][3];
  float absRot[3][3];
  constexpr float kEdgeEpsilon = 1e-6f;  // keeps near-parallel edges from making a zero axis
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = glm::dot(ax[i], bx[j]);
      absRot[i][j] = std::abs(rot[i][j]) + kEdgeEpsilon;
    }
  const Vector3 between = y.center - x.center;
  const float t[3] = {glm::dot(between, ax[0]), glm::dot(between, ax[1]), glm::dot(between, ax[2])};
  const Vector3& a = x.half;
  const Vector3& b = y.half;
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * absRot[i][0] + b[1] * absRot[i][1] + b[2] * absRot[i][2];
    if (std::abs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absRot[0][j] + a[1] * absRot[1][j] + a[2] * absRot[2][j];
    if (std::abs(t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j]) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = a[i1] * absRot[i2][j] + a[i2] * absRot[i1][j];
      const float rb = b[j1] * absRot[i][j2] + b[j2] * absRot[i][j1];
      if (std::abs(t[i2] * rot[i1][j] - t[i1] * rot[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Whether a capsule (the segment a..b grown by r) reaches a box. The search along the segment is
// dear, so the plain cases are settled first, each clear of the search's own rounding by kSure:
// apart along one of the box's own axes by more than r (no point of the segment comes nearer), or
// the segment's point nearest the box's centre already within r (the nearest point is nearer still).
bool CapsuleReachesBox(const Vector3& a, const Vector3& b, float r, const Shape& box) {
  constexpr float kSure = 1e-3f;  // units
  const Quaternion toLocal = glm::conjugate(box.rotation);
  const Vector3 la = toLocal * (a - box.center);
  const Vector3 lb = toLocal * (b - box.center);
  for (int i = 0; i < 3; ++i) {
    const float gap = std::max(std::min(la[i], lb[i]) - box.half[i], -box.half[i] - std::max(la[i], lb[i]));
    if (gap > r + kSure) return false;
  }
  if (SignedDistance(box, ClosestOnSegment(a, b, box.center)) <= r - kSure) return true;
  return SegmentBoxDistance(a, b, box) <= r;
}

bool ShapesOverlap(const Shape& x, const Shape& y) {
  if (!BoundsOverlap(x.bounds, y.bounds)) return false;
  if (x.type == ColliderShape::Sphere) return SignedDistance(y, x.center) <= x.radius;
  if (y.type == ColliderShape::Sphere) return SignedDistance(x, y.center) <= y.radius;
  if (x.type == ColliderShape::Capsule && y.type == ColliderShape::Capsule)
    return SegmentDistance(x.a, x.b, y.a, y.b) <= x.radius + y.radius;
  if (x.type == ColliderShape::Capsule) return CapsuleReachesBox(x.a, x.b, x.radius, y);
  if (y.type == ColliderShape::Capsule) return CapsuleReachesBox(y.a, y.b, y.radius, x);
  return BoxesOverlap(x, y);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Contact response of a sphere
//-------------------------------------------------------------------------------------------------

struct Surface {
  float bounciness = 0.0f;
  float friction = 0.0f;
};

// Settles a sphere of radius r against a surface of normal n (pointing at the sphere) that moves
// at `surfaceVelocity`: the normal impulse stops or bounces the approach, and Coulomb friction at
// the contact point (bounded by friction × the normal impulse) turns sliding into rolling. The
// impulses are per unit of the body's mass, so the mass drops out.
void RespondSphere(Vector3& v, Vector3& w, const Vector3& n, float r, const Surface& surface,
                   const Vector3& surfaceVelocity, float bounceThreshold) {
  const float approach = glm::dot(v - surfaceVelocity, n);
  if (approach >= 0.0f) return;
  const float restitution = -approach < bounceThreshold ? 0.0f : Clamp01(surface.bounciness);
  const float normalChange = -(1.0f + restitution) * approach;
  v += n * normalChange;

  const Vector3 arm = -n * r;  // from the centre to the contact point
  const Vector3 slip3 = (v - surfaceVelocity) + glm::cross(w, arm);
  const Vector3 slip = slip3 - n * glm::dot(slip3, n);
  const float slipSpeed = glm::length(slip);
  if (slipSpeed < 1e-6f || r <= 0.0f) return;
  const Vector3 along = slip / slipSpeed;
  // The slip a unit impulse removes: 1/m for the centre plus r²/I = 2.5/m for the spin.
  constexpr float kSlipPerImpulse = 1.0f + 1.0f / kSolidSphereInertia;
  const float frictionChange =
      std::min(slipSpeed / kSlipPerImpulse, std::max(0.0f, surface.friction) * normalChange);
  const Vector3 impulse = -along * frictionChange;
  v += impulse;
  w += glm::cross(arm, impulse) / (kSolidSphereInertia * r * r);
}

float Average(float x, float y) {
  return 0.5f * (x + y);
}

float Inertia(const Rigidbody& body) {
  const float mass = std::max(body.mass, 1e-6f);
  const Collider* collider = body.gameObject().GetComponent<Collider>();
  if (collider == nullptr) return mass;
  const Shape s = MakeShape(*collider);
  float moment = mass;
  switch (s.type) {
    case ColliderShape::Sphere:
      moment = kSolidSphereInertia * mass * s.radius * s.radius;
      break;
    case ColliderShape::Box: {
      const Vector3 size = 2.0f * s.half;
      moment = mass * glm::dot(size, size) / kBoxInertiaDivisor;
      break;
    }
    case ColliderShape::Capsule: {
      const float length = glm::length(s.b - s.a) + 2.0f * s.radius;
      const float width = 2.0f * s.radius;
      moment = mass * (length * length + 2.0f * width * width) / kBoxInertiaDivisor;
      break;
    }
  }
  return std::max(moment, 1e-6f);
}

}  // namespace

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
// [SECTION] World: the table of colliders and the grid
//-------------------------------------------------------------------------------------------------
// Every registered collider has an entry in the world's table, in the order of registration. That
// order is the one every query answers in, so whatever the grid hands a query, ties between
// touches, push-outs and the order of the callbacks come out as if each collider were looked at in
// turn. A static collider keeps its shape from step to step and sits in the cells of a uniform grid
// over the pitch (x and z), one grid for solids and one for triggers. Each step checks it for what
// could change its shape or take it out (its transform or a parent's moved, its size or centre
// changed, disabled, deactivated, destroyed, turned to or from a trigger) and files it again only
// then. The colliders of bodies are made again every step; a match has only a few.

namespace {

constexpr float kGridCell = 8.0f;  // units: the side of a cell of the grid
constexpr int kGridCells = 24;     // cells along x and along z, centred on the middle of the pitch
constexpr int kSolidGrid = 0;
constexpr int kTriggerGrid = 1;

// The cells a box reaches, first to last along x and along z.
struct CellRange {
  int x0 = 0;
  int x1 = -1;
  int z0 = 0;
  int z1 = -1;
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Beyond the grid everything falls into the edge cells, so a collider far off the pitch is still
// found; so is one whose box reaches to infinity.
int CellOf(float v) {
  const float cell = std::floor(v / kGridCell) + static_cast<float>(kGridCells / 2);
  if (!(cell > 0.0f)) return 0;  // a NaN too: such a box overlaps nothing anyway
  if (cell >= static_cast<float>(kGridCells - 1)) return kGridCells - 1;
  return static_cast<int>(cell);
}

CellRange CellsOf(const Bounds& b) {
  return {CellOf(b.min.x), CellOf(b.max.x), CellOf(b.min.z), CellOf(b.max.z)};
}

template <class Visit>
void ForEachCell(const CellRange& cells, Visit&& visit) {
  assert(cells.x0 >= 0 && cells.x1 < kGridCells && cells.z0 >= 0 && cells.z1 < kGridCells);
  for (int x = cells.x0; x <= cells.x1; ++x)
    for (int z = cells.z0; z <= cells.z1; ++z) visit(x * kGridCells + z);
}

}  // namespace

// What the world keeps of its colliders and what one step works on. Indices into the table, not
// pointers, tie the lists together. Everything lives from step to step so that its memory is
// reused and a steady step allocates nothing.
struct PhysicsWorld::StepState {
  // What every step reads of a static collider comes first, in one cache line.
  struct alignas(64) Entry {
    Collider* collider = nullptr;
    const GameObject* object = nullptr;  // the collider's, kept so that a refresh reads less
    const Transform* transform = nullptr;
    // A static collider: what its shape was made from.
    uint64_t stamp = 0;  // Transform::latestStamp() when the shape was made
    Vector3 center{0.0f};
    Vector3 dimensions{0.0f};  // a box's size; a sphere's (radius, 0, 0); a capsule's (radius, height, axis)
    bool live = false;         // takes part in this step
    int8_t grid = -1;          // kSolidGrid or kTriggerGrid while filed there; -1 while in neither
    ColliderShape type = ColliderShape::Sphere;
    bool attached = false;  // on a body: its shape is made every step; else static, kept and filed
    int body = -1;          // index into `bodies`; -1 for a static collider or one whose body is out
    CellRange cells;        // where it is filed
    Shape shape;
  };
  struct Body {
    Rigidbody* body = nullptr;
    bool dynamic = false;
    int sweep = -1;             // the solid sphere swept for this body (index into `table`), -1 if none
    std::vector<Vector3> path;  // dynamic bodies: their position at the start, at each contact, at the end
  };
  struct Contact {
    int self = -1;   // the body's collider (index into `table`)
    int other = -1;  // what it touched
    Vector3 point{0.0f};
    Vector3 normal{0.0f};            // from the other towards the body
    Vector3 relativeVelocity{0.0f};  // the other's velocity minus the body's, before the impact
  };
  enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
  struct Event {
    Kind kind = Kind::TriggerEnter;
    Collider* first = nullptr;  // the body's side
    Collider* second = nullptr;
    Collision forFirst;   // collisions only: what the first side's behaviours receive
    Collision forSecond;  // and the second's
  };

  // ---- kept between steps
  std::vector<Entry> table;                            // every registered collider, in registration order
  std::vector<int> statics;                            // the entries without a body
  std::vector<int> attached;                           // the entries on a body
  std::vector<int> grids[2][kGridCells * kGridCells];  // entries filed by cell, solids and triggers
  std::vector<uint32_t> seen;                          // per entry: the query that last listed it
  uint32_t query = 0;

  // ---- made again every step
  std::vector<Body> bodies;  // the first `bodyCount` take part; every entry keeps its path's memory
  size_t bodyCount = 0;
  std::vector<int> movingLive;      // the live attached entries
  std::vector<int> movingSolids;    // ... that are solid
  std::vector<int> movingTriggers;  // ... that are triggers
  std::vector<int> bodyLive;        // the live entries whose body takes part
  std::vector<Contact> contacts;
  std::vector<Event> events;  // the first `eventCount` are this step's; the rest keep their memory
  size_t eventCount = 0;
  // Pairs found by this step: triggers in the order found and the same sorted by key, solid pairs
  // in the order first touched and those in contact at its end sorted by key (scratch).
  std::vector<std::pair<PairKey, Pair>> found;
  std::vector<std::pair<PairKey, Pair>> sorted;
  std::vector<std::pair<PairKey, Pair>> touched;
  std::vector<std::pair<PairKey, Pair>> touching;
  std::vector<int> candidates;  // what one query found, in table order

  // Room for what a busy step of a match needs, so that even the first such step allocates nothing.
  StepState() {
    constexpr size_t kPairs = 32;
    constexpr size_t kEvents = 32;
    constexpr size_t kContacts = 16;
    constexpr size_t kCandidates = 64;
    for (auto* pairs : {&found, &sorted, &touched, &touching}) pairs->reserve(kPairs);
    contacts.reserve(kContacts);
    candidates.reserve(kCandidates);
    events.resize(kEvents);
    for (Event& event : events) {
      event.forFirst.contacts.reserve(kMaxSweepsPerStep);
      event.forSecond.contacts.reserve(kMaxSweepsPerStep);
    }
  }

  void Clear() {
    contacts.clear();
    eventCount = 0;
  }
  bool swept(const Entry& e) const { return e.body >= 0 && bodies[e.body].path.size() >= 2; }

  Event& AddEvent(Kind kind, Collider* first, Collider* second) {
    if (eventCount == events.size()) events.emplace_back();
    Event& event = events[eventCount++];
    event.kind = kind;
    event.first = first;
    event.second = second;
    return event;
  }

  // Lists every collider again, from the world's registration list; the statics are filed on the
  // next refresh.
  void List(const std::vector<Collider*>& colliders) {
    for (auto& grid : grids)
      for (std::vector<int>& cell : grid) cell.clear();
    table.clear();
    statics.clear();
    attached.clear();
    for (Collider* collider : colliders) {
      const int slot = static_cast<int>(table.size());
      collider->slot_ = slot;
      Entry& entry = table.emplace_back();
      entry.collider = collider;
      entry.object = &collider->gameObject();
      entry.transform = &collider->transform();
      entry.type = collider->shape();
      entry.attached = collider->body_ != nullptr;
      (entry.attached ? attached : statics).push_back(slot);
    }
    seen.assign(table.size(), 0);
    query = 0;
    for (auto* moving : {&movingLive, &movingSolids, &movingTriggers, &bodyLive})
      moving->reserve(attached.size());
  }

  static Vector3 Dimensions(ColliderShape type, const Collider& c) {
    switch (type) {
      case ColliderShape::Sphere:
        return {static_cast<const SphereCollider&>(c).radius, 0.0f, 0.0f};
      case ColliderShape::Box:
        return static_cast<const BoxCollider&>(c).size;
      case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return {capsule.radius, capsule.height, static_cast<float>(capsule.direction)};
      }
    }
    return Vector3(0.0f);
  }
  static bool SameInputs(const Entry& e, const Collider& c) {
    return c.center == e.center && Dimensions(e.type, c) == e.dimensions;
  }
  static void KeepInputs(Entry& e, const Collider& c) {
    e.center = c.center;
    e.dimensions = Dimensions(e.type, c);
  }

  void Unfile(int slot) {
    Entry& e = table[slot];
    if (e.grid < 0) return;
    ForEachCell(e.cells, [&](int cell) {
      std::vector<int>& listed = grids[e.grid][cell];
      listed.erase(std::find(listed.begin(), listed.end(), slot));
    });
    e.grid = -1;
  }
  void File(int slot, int grid, const CellRange& cells) {
    Entry& e = table[slot];
    ForEachCell(cells, [&](int cell) { grids[grid][cell].push_back(slot); });
    e.grid = static_cast<int8_t>(grid);
    e.cells = cells;
  }

  // Brings a static collider's entry up to date: out of the grid when it no longer takes part; its
  // shape made again, and filed again where it now lies, when anything it is made from changed.
  void Refresh(int slot) {
    Entry& e = table[slot];
    const Collider& c = *e.collider;
    if (!c.enabled || c.destroyRequested() || !e.object->activeInHierarchy()) {  // Collider::isLive
      if (e.live) Unfile(slot);
      e.live = false;
      return;
    }
    const int grid = c.isTrigger ? kTriggerGrid : kSolidGrid;
    const bool sameShape = e.live && e.transform->worldStamp() <= e.stamp && SameInputs(e, c);
    if (sameShape && grid == e.grid) return;
    if (!sameShape) {
      e.shape = MakeShape(c);
      e.stamp = std::max<uint64_t>(Transform::latestStamp(), 1);
      KeepInputs(e, c);
    }
    const CellRange cells = CellsOf(e.shape.bounds);
    if (grid != e.grid || !(cells == e.cells)) {
      Unfile(slot);
      File(slot, grid, cells);
    }
    e.live = true;
  }

  // A query: `candidates` lists, each once and in table order, the static colliders of the grids
  // asked for whose boxes overlap `reach`, and whatever the caller adds.
  void BeginQuery() {
    candidates.clear();
    if (++query == 0) {  // wrapped round: no mark may look like this query's
      std::fill(seen.begin(), seen.end(), 0u);
      query = 1;
    }
  }
  void ListStatics(int grid, const Bounds& reach) {
    ForEachCell(CellsOf(reach), [&](int cell) {
      for (const int slot : grids[grid][cell]) {
        if (seen[slot] == query) continue;  // met in another cell already
        seen[slot] = query;
        if (BoundsOverlap(reach, table[slot].shape.bounds)) candidates.push_back(slot);
      }
    });
  }
  void EndQuery() { std::sort(candidates.begin(), candidates.end()); }

  // The solid colliders a sphere in `reach` could meet: statics and the colliders of bodies.
  void ListSolids(const Bounds& reach) {
    BeginQuery();
    ListStatics(kSolidGrid, reach);
    for (const int slot : movingSolids)
      if (BoundsOverlap(reach, table[slot].shape.bounds)) candidates.push_back(slot);
    EndQuery();
  }
};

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
    if (const float spin = glm::length(w); spin > 1e-6f)
      transform.SetRotation(AngleAxis(spin * dt * kRadToDeg, w / spin) * transform.rotation());
    for (const int slot : state.movingLive)
      if (StepState::Entry& e = state.table[slot]; e.body == index) e.shape = MakeShape(*e.collider);
  }
  SeparateDynamicSpheres(state);
}

// Moves the body's solid sphere along its velocity, stopping at each first touch with the ground
// or a solid collider that is not dynamic, responding there and going on with what is left of the
// step. Returns how far the body moved. Every touch but the ground's is kept as a contact.
Vector3 PhysicsWorld::SweepSphereBody(StepState& state, int index, Vector3& v, Vector3& w, float dt) {
  StepState::Body& entry = state.bodies[index];
  const int self = entry.sweep;
  const auto& sphere = static_cast<const SphereCollider&>(*state.table[self].collider);
  const float r = state.table[self].shape.radius;
  const Vector3 start = state.table[self].shape.center;
  const Vector3 bodyStart = entry.path.front();
  Vector3 p = start;
  bool grounded = false;

  // Solid colliders the sphere can hit: not its own body's, not triggers, not on a layer it does
  // not meet, and not other dynamic bodies (those are settled after every body has moved).
  auto obstacle = [&](int j) {
    const StepState::Entry& o = state.table[j];
    if (j == self || o.collider->isTrigger || o.body == index) return false;
    if (!LayersMeet(sphere.layer, o.collider->layer)) return false;
    return o.body < 0 || !state.bodies[o.body].dynamic;
  };
  auto velocityOf = [&](int j) {
    const int body = state.table[j].body;
    return body >= 0 ? state.bodies[body].body->velocity_ : Vector3(0.0f);
  };
  auto surfaceOf = [&](int j) {
    if (j < 0)
      return Surface{Average(sphere.bounciness, groundBounciness), Average(sphere.friction, groundFriction)};
    const Collider& other = *state.table[j].collider;
    return Surface{Average(sphere.bounciness, other.bounciness), Average(sphere.friction, other.friction)};
  };
  auto touched = [&](int j) {
    for (const StepState::Contact& c : state.contacts)
      if (c.self == self && c.other == j) return true;
    return false;
  };
  constexpr int kNothing = -2;
  constexpr int kGround = -1;

  float remaining = 1.0f;
  for (int sweep = 0; sweep < kMaxSweepsPerStep && remaining > 0.0f; ++sweep) {
    const Vector3 d = v * (dt * remaining);
    float first = 2.0f;
    int hit = kNothing;
    Vector3 normal = vec3::up;
    if (groundEnabled)
      if (const float t = FirstTouchGround(p, d, r); t >= 0.0f) {
        first = t;
        hit = kGround;
      }
    // Only what the swept box reaches, in table order: the earliest touch wins, and of touches at
    // the same moment the first collider listed.
    state.ListSolids(SweptBounds(p, d, r + kTouchDistance));
    for (const int j : state.candidates) {
      if (!obstacle(j)) continue;
      const float t = FirstTouch(state.table[j].shape, p, d, r);
      if (t < 0.0f || t >= first) continue;
      Vector3 n;
      SignedDistance(state.table[j].shape, p + d * t, n);
      if (glm::dot(d - velocityOf(j) * (dt * remaining), n) >= 0.0f) continue;  // touching but parting
      first = t;
      hit = j;
      normal = n;
    }
    if (hit == kNothing) {
      p += d;
      break;
    }
    p += d * first;
    const Vector3 before = v;
    const Vector3 surfaceVelocity = hit >= 0 ? velocityOf(hit) : Vector3(0.0f);
    RespondSphere(v, w, normal, r, surfaceOf(hit), surfaceVelocity, bounceThreshold);
    if (hit == kGround) {
      grounded = true;
      p.y = std::max(p.y, kGroundHeight + r);
    } else {
      state.contacts.push_back({self, hit, p - normal * r, normal, surfaceVelocity - before});
    }
    entry.path.push_back(bodyStart + (p - start));
    remaining *= 1.0f - first;
  }

  // Push out of whatever the sphere still overlaps: it was put inside by its transform, or a
  // grazing touch was rounded away. Such an overlap is a contact like any other. The colliders are
  // taken in table order, each against the sphere where the earlier ones left it, so after each
  // push the search starts again from where the sphere now is, past the collider that pushed.
  for (int pushedBy = -1;;) {
    state.ListSolids(SweptBounds(p, Vector3(0.0f), r));
    const int before = pushedBy;
    for (const int j : state.candidates) {
      if (j <= pushedBy || !obstacle(j)) continue;
      Vector3 n;
      const float depth = r - SignedDistance(state.table[j].shape, p, n);
      if (depth <= kTouchDistance) continue;
      p += n * depth;
      const Vector3 surfaceVelocity = velocityOf(j);
      const float approach = glm::dot(v - surfaceVelocity, n);
      const Vector3 was = v;
      if (approach < 0.0f) v -= n * approach;
      if (!touched(j)) state.contacts.push_back({self, j, p - n * r, n, surfaceVelocity - was});
      pushedBy = j;
      break;
    }
    if (pushedBy == before) break;
  }
  if (groundEnabled && p.y < kGroundHeight + r) {
    p.y = kGroundHeight + r;
    v.y = std::max(v.y, 0.0f);
  }
  grounded = grounded || (groundEnabled && p.y - r - kGroundHeight <= kGroundedSlop);

  // Rolling resistance: the ground takes a fixed deceleration off a sphere rolling on it.
  if (grounded && sphere.rollingFriction > 0.0f) {
    const float planarSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    const float slowing = sphere.rollingFriction * glm::length(gravity) * dt;
    const float keep = planarSpeed > slowing ? (planarSpeed - slowing) / planarSpeed : 0.0f;
    v.x *= keep;
    v.z *= keep;
    w *= keep;
  }
  return p - start;
}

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
      const Vector3 n = distance > 1e-6f ? between / distance : vec3::up;
      const float inverseX = 1.0f / std::max(x.body->mass, 1e-6f);
      const float inverseY = 1.0f / std::max(y.body->mass, 1e-6f);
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

//-------------------------------------------------------------------------------------------------
// [SECTION] World: triggers and contacts
//-------------------------------------------------------------------------------------------------

namespace {

// Whether a sphere collider of a dynamic body touched `shape` anywhere along the body's path this
// step, the sphere riding at its offset from the body's position.
bool PathTouches(const std::vector<Vector3>& path, const Shape& sphere, const Shape& shape) {
  const Vector3 offset = sphere.center - path.back();
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const Vector3 from = path[k] + offset;
    const Vector3 d = path[k + 1] - path[k];
    if (!BoundsOverlap(SweptBounds(from, d, sphere.radius), shape.bounds)) continue;
    if (FirstTouch(shape, from, d, sphere.radius) >= 0.0f) return true;
  }
  return false;
}

}  // namespace

bool PhysicsWorld::ByKey(const std::pair<PairKey, Pair>& x, const std::pair<PairKey, Pair>& y) {
  return x.first < y.first;
}

bool PhysicsWorld::HasKey(const std::vector<std::pair<PairKey, Pair>>& sorted, const PairKey& key) {
  const auto it =
      std::lower_bound(sorted.begin(), sorted.end(), std::pair<PairKey, Pair>{key, Pair{}}, ByKey);
  return it != sorted.end() && !(key < it->first);
}

void PhysicsWorld::FindTriggers(StepState& state) {
  using Kind = StepState::Kind;
  auto meet = [&](const StepState::Entry& x, const StepState::Entry& y) {
    if (x.shape.type == ColliderShape::Sphere && state.swept(x))
      return PathTouches(state.bodies[x.body].path, x.shape, y.shape);
    if (y.shape.type == ColliderShape::Sphere && state.swept(y))
      return PathTouches(state.bodies[y.body].path, y.shape, x.shape);
    return ShapesOverlap(x.shape, y.shape);
  };

  std::vector<std::pair<PairKey, Pair>>& found = state.found;
  found.clear();
  for (const int i : state.bodyLive) {
    const StepState::Entry& x = state.table[i];
    const bool trigger = x.collider->isTrigger;
    // Where the collider was during the step: its sweep's path, or where it stands.
    Bounds reach = x.shape.bounds;
    if (x.shape.type == ColliderShape::Sphere && state.swept(x)) {
      const std::vector<Vector3>& path = state.bodies[x.body].path;
      const Vector3 offset = x.shape.center - path.back();
      for (const Vector3& p : path) {
        reach.min = glm::min(reach.min, p + offset - Vector3(x.shape.radius));
        reach.max = glm::max(reach.max, p + offset + Vector3(x.shape.radius));
      }
    }
    // A trigger meets statics of both kinds, a solid only the trigger volumes; the colliders of
    // bodies are few and all looked at (a swept one's own box says nothing of its path). They come
    // in table order, so that events come in the same order whatever the grid holds.
    state.BeginQuery();
    if (trigger) state.ListStatics(kSolidGrid, reach);
    state.ListStatics(kTriggerGrid, reach);
    for (const int j : trigger ? state.movingLive : state.movingTriggers) state.candidates.push_back(j);
    state.EndQuery();
    for (const int j : state.candidates) {
      const StepState::Entry& y = state.table[j];
      if (j == i || y.body == x.body || (!trigger && !y.collider->isTrigger)) continue;
      if (y.body >= 0 && j < i) continue;  // two bodies' colliders: the pair was taken from y's side
      if (!LayersMeet(x.collider->layer, y.collider->layer) || !meet(x, y)) continue;
      const PairKey key{std::min(x.collider->id_, y.collider->id_),
                        std::max(x.collider->id_, y.collider->id_)};
      found.emplace_back(key, Pair{x.collider, y.collider});
    }
  }
  std::vector<std::pair<PairKey, Pair>>& now = state.sorted;
  now.assign(found.begin(), found.end());
  std::sort(now.begin(), now.end(), ByKey);

  // A pair that met last step and not this one has parted, unless one side is being destroyed:
  // a destroyed object leaves without a word, as it does everywhere else in the engine.
  for (const auto& [key, pair] : triggerPairs_)
    if (!HasKey(now, key) && !pair.first->destroyRequested() && !pair.second->destroyRequested())
      state.AddEvent(Kind::TriggerExit, pair.first, pair.second);
  for (const auto& [key, pair] : found) {
    if (!HasKey(triggerPairs_, key)) state.AddEvent(Kind::TriggerEnter, pair.first, pair.second);
    state.AddEvent(Kind::TriggerStay, pair.first, pair.second);
  }
  // Last step's list becomes the scratch of the next: both keep their memory.
  triggerPairs_.swap(now);
}

void PhysicsWorld::FindContacts(StepState& state) {
  auto keyOf = [&](const StepState::Contact& c) {
    const uint64_t self = state.table[c.self].collider->id_;
    const uint64_t other = state.table[c.other].collider->id_;
    return PairKey{std::min(self, other), std::max(self, other)};
  };
  auto listed = [](const std::vector<std::pair<PairKey, Pair>>& pairs, const PairKey& key) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const auto& entry) { return !(entry.first < key) && !(key < entry.first); });
  };
  // The pairs that touched during this step, in the order of their first touch.
  std::vector<std::pair<PairKey, Pair>>& touched = state.touched;
  touched.clear();
  for (const StepState::Contact& c : state.contacts)
    if (const PairKey key = keyOf(c); !listed(touched, key))
      touched.emplace_back(key, Pair{state.table[c.self].collider, state.table[c.other].collider});

  // In contact at the end of the step: those, and each pair that touched last step and still lies
  // within the slop (a ball resting against a board), which is the same contact going on.
  std::vector<std::pair<PairKey, Pair>>& now = state.touching;
  now.assign(touched.begin(), touched.end());
  for (const auto& [key, pair] : touchingPairs_) {
    if (listed(touched, key)) continue;
    const StepState::Entry& self = state.table[pair.first->slot_];
    const StepState::Entry& other = state.table[pair.second->slot_];
    if (!self.live || !other.live || self.shape.type != ColliderShape::Sphere) continue;
    if (SignedDistance(other.shape, self.shape.center) - self.shape.radius <= kContactSlop)
      now.emplace_back(key, pair);
  }
  std::sort(now.begin(), now.end(), ByKey);

  for (const auto& [key, pair] : touched) {
    if (HasKey(touchingPairs_, key)) continue;
    const StepState::Contact* front = nullptr;
    for (const StepState::Contact& c : state.contacts)
      if (!(keyOf(c) < key) && !(key < keyOf(c))) {
        front = &c;
        break;
      }
    const StepState::Entry& self = state.table[front->self];
    const StepState::Entry& other = state.table[front->other];
    StepState::Event& event = state.AddEvent(StepState::Kind::CollisionEnter, pair.first, pair.second);
    event.forFirst.collider = other.collider;
    event.forFirst.gameObject = &other.collider->gameObject();
    event.forFirst.rigidbody = other.body >= 0 ? state.bodies[other.body].body : nullptr;
    event.forFirst.relativeVelocity = front->relativeVelocity;
    event.forFirst.contacts.clear();
    event.forSecond.collider = self.collider;
    event.forSecond.gameObject = &self.collider->gameObject();
    event.forSecond.rigidbody = self.body >= 0 ? state.bodies[self.body].body : nullptr;
    event.forSecond.relativeVelocity = -front->relativeVelocity;
    event.forSecond.contacts.clear();
    for (const StepState::Contact& c : state.contacts) {
      if (keyOf(c) < key || key < keyOf(c)) continue;
      event.forFirst.contacts.push_back({c.point, c.normal, self.collider, other.collider});
      event.forSecond.contacts.push_back({c.point, -c.normal, other.collider, self.collider});
    }
  }
  // Last step's list becomes the scratch of the next: both keep their memory.
  touchingPairs_.swap(now);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] World: dispatch
//-------------------------------------------------------------------------------------------------

namespace {

// Calls `call` on every enabled behaviour of the collider's object and, for a collider on a child
// of its body, of the body's object too. The receivers are listed before the first call, so a
// callback that adds components does not disturb the walk; nothing is freed before the frame ends.
template <class Call>
void Deliver(Collider& collider, Rigidbody* body, std::vector<Behaviour*>& receivers, Call&& call) {
  receivers.clear();
  auto collect = [&receivers](const GameObject& object) {
    for (const auto& component : object.components())
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) receivers.push_back(behaviour);
  };
  collect(collider.gameObject());
  if (body != nullptr && &body->gameObject() != &collider.gameObject()) collect(body->gameObject());
  for (Behaviour* behaviour : receivers)
    if (behaviour->isActiveAndEnabled()) call(*behaviour);
}

}  // namespace

// Each event reaches the second side (the trigger or the static collider, as a rule) first, then
// the body's side, each with the other's collider.
void PhysicsWorld::Dispatch(StepState& state) {
  using Kind = StepState::Kind;
  std::vector<Behaviour*>& receivers = receivers_;
  for (size_t k = 0; k < state.eventCount; ++k) {
    StepState::Event& event = state.events[k];
    Collider& first = *event.first;
    Collider& second = *event.second;
    switch (event.kind) {
      case Kind::TriggerExit:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerExit(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerExit(second); });
        break;
      case Kind::TriggerEnter:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerEnter(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerEnter(second); });
        break;
      case Kind::TriggerStay:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnTriggerStay(first); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnTriggerStay(second); });
        break;
      case Kind::CollisionEnter:
        Deliver(second, second.body_, receivers, [&](Behaviour& b) { b.OnCollisionEnter(event.forSecond); });
        Deliver(first, first.body_, receivers, [&](Behaviour& b) { b.OnCollisionEnter(event.forFirst); });
        break;
    }
  }
}

}  // namespace tl
