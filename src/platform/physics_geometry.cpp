// The geometry of the three collider shapes: posing them in world space, distances and closest
// points, the exact first touch of a moving sphere, overlaps at rest, and a sphere's answer to a
// touch (see physics_geometry.h).
//
// Index of this file:
// [SECTION] Shapes in world space
// [SECTION] Distances and closest points
// [SECTION] Sweeps: the first touch of a moving sphere
// [SECTION] Overlaps of shapes at rest
// [SECTION] Contact response of a sphere
#include "platform/physics_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace tl::physics {
namespace {

//-------------------------------------------------------------------------------------------------
// [SECTION] Shapes in world space
//-------------------------------------------------------------------------------------------------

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

Bounds SphereBounds(const Vector3& center, float radius) {
  return Bounds{center - Vector3(radius), center + Vector3(radius)};
}

// The box's reach along each world axis: its half extents through the absolute rotation.
Bounds BoxBounds(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
  Vector3 reach{0.0f};
  for (int i = 0; i < 3; ++i) reach += glm::abs(rotation * AxisVector(i)) * half[i];
  return Bounds{center - reach, center + reach};
}

Bounds CapsuleBounds(const Vector3& a, const Vector3& b, float radius) {
  return Bounds{glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
}

}  // namespace

Shape SphereShape(const Vector3& center, float radius) {
  Shape s;
  s.type = ColliderShape::Sphere;
  s.center = center;
  s.radius = radius;
  s.bounds = SphereBounds(s.center, s.radius);
  return s;
}

Shape BoxShape(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
  Shape s;
  s.type = ColliderShape::Box;
  s.center = center;
  s.rotation = rotation;
  s.half = half;
  s.bounds = BoxBounds(s.center, s.rotation, s.half);
  return s;
}

Shape CapsuleShape(const Vector3& a, const Vector3& b, float radius) {
  Shape s;
  s.type = ColliderShape::Capsule;
  s.center = 0.5f * (a + b);
  s.radius = radius;
  s.a = a;
  s.b = b;
  s.bounds = CapsuleBounds(s.a, s.b, s.radius);
  return s;
}

// Made for every collider of a body on every step: the shape is filled in place.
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
      s.bounds = SphereBounds(s.center, s.radius);
      break;
    }
    case ColliderShape::Box: {
      s.half = 0.5f * glm::abs(static_cast<const BoxCollider&>(collider).size) * scale;
      s.bounds = BoxBounds(s.center, s.rotation, s.half);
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
      s.bounds = CapsuleBounds(s.a, s.b, s.radius);
      break;
    }
  }
  return s;
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Distances and closest points
//-------------------------------------------------------------------------------------------------

namespace {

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
  normal = length > kShortLength ? delta / length : vec3::up;
  return length - radius;
}

}  // namespace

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

namespace {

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
// r centred on the moving point touches the shape: 0 when it touches from the start, kNoTouch
// never.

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
  if (length > kShortLength) {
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
    if (std::abs(ld[i]) < kParallelMove) {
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

}  // namespace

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

namespace {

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

}  // namespace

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
  if (slipSpeed < kSlowSpeed || r <= 0.0f) return;
  const Vector3 along = slip / slipSpeed;
  // The slip a unit impulse removes: 1/m for the centre plus r²/I = 2.5/m for the spin.
  constexpr float kSlipPerImpulse = 1.0f + 1.0f / kSolidSphereInertia;
  const float frictionChange =
      std::min(slipSpeed / kSlipPerImpulse, std::max(0.0f, surface.friction) * normalChange);
  const Vector3 impulse = -along * frictionChange;
  v += impulse;
  w += glm::cross(arm, impulse) / (kSolidSphereInertia * r * r);
}

float Inertia(const Rigidbody& body) {
  const float mass = std::max(body.mass, kLeastMass);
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
  return std::max(moment, kLeastInertia);
}

}  // namespace tl::physics
