// The geometry under the physics world, on its own: where a moving sphere first touches each shape,
// how far a point is from each and which point of it is nearest, when two shapes at rest overlap,
// and how a sphere answers a touch. Each case is worked out by hand; the near misses lie inside the
// shapes' bounding boxes (or, for a sweep, the box grown square), so only the shapes' own geometry
// can tell them from a touch.
#include "platform/physics_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tl::physics {
namespace {

constexpr float kExact = 1e-4f;               // units (or fractions of a move): what rounding may leave
constexpr float kHalfDiagonal = 0.70710678f;  // √2 / 2

Quaternion Turned(const Vector3& eulerDegrees) {
  return Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
}

const Shape kUnitBox = BoxShape(vec3::zero, Identity(), vec3::one);  // the cube from -1 to 1

TEST(PhysicsGeometry, ASweptSphereFirstTouchesEachShapeWhereItsSurfaceIs) {
  // A sphere of radius r moving from p by d; `first` is the fraction of the move at the first
  // touch, kNoTouch when there is none.
  struct Case {
    const char* name;
    Shape shape;
    Vector3 p;
    Vector3 d;
    float r;
    float first;
  };
  const Shape post = CapsuleShape({0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f);
  const std::vector<Case> cases = {
      {"sphere, head on",
       SphereShape(vec3::zero, 1.0f),
       {-5.0f, 0.0f, 0.0f},
       {10.0f, 0.0f, 0.0f},
       0.5f,
       0.35f},
      {"sphere, moving away",
       SphereShape(vec3::zero, 1.0f),
       {-5.0f, 0.0f, 0.0f},
       {-10.0f, 0.0f, 0.0f},
       0.5f,
       kNoTouch},
      {"sphere, stopping short",
       SphereShape(vec3::zero, 1.0f),
       {-5.0f, 0.0f, 0.0f},
       {3.0f, 0.0f, 0.0f},
       0.5f,
       kNoTouch},
      {"sphere, touching from the start",
       SphereShape(vec3::zero, 1.0f),
       {-1.4f, 0.0f, 0.0f},
       {-1.0f, 0.0f, 0.0f},
       0.5f,
       0.0f},
      {"box, on a face", kUnitBox, {-5.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.5f, 0.35f},
      // Beside an edge the box grown by r is rounded: (x + 1)² + 0.3² = 0.5² at x = -1.4.
      {"box, on an edge", kUnitBox, {-5.0f, 1.3f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.5f, 0.36f},
      // By a corner: (x + 1)² + 0.3² + 0.3² = 0.5².
      {"box, on a corner",
       kUnitBox,
       {-5.0f, 1.3f, 1.3f},
       {10.0f, 0.0f, 0.0f},
       0.5f,
       (4.0f - std::sqrt(0.07f)) / 10.0f},
      // Inside the box grown square, but 0.566 from the nearest edge: a miss.
      {"box, past a corner", kUnitBox, {-5.0f, 1.4f, 1.4f}, {10.0f, 0.0f, 0.0f}, 0.5f, kNoTouch},
      // Turned 45° about y, the box meets the sphere with its vertical edge at x = -√2.
      {"turned box, on its edge",
       BoxShape(vec3::zero, Turned({0.0f, 45.0f, 0.0f}), vec3::one),
       {-5.0f, 0.0f, 0.0f},
       {10.0f, 0.0f, 0.0f},
       0.5f,
       (5.0f - std::sqrt(2.0f) - 0.5f) / 10.0f},
      {"capsule, on its side", post, {-5.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.25f, 0.425f},
      {"capsule, on its cap", post, {0.0f, 5.0f, 0.0f}, {0.0f, -10.0f, 0.0f}, 0.25f, 0.325f},
      // Level with the cap's top but 0.8 from its centre: the cylinder alone would be touched.
      {"capsule, over its cap", post, {-5.0f, 1.8f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.25f, kNoTouch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(FirstTouch(c.shape, c.p, c.d, c.r), c.first, kExact);
  }
}

TEST(PhysicsGeometry, OnlyASphereMovingDownTouchesTheGround) {
  EXPECT_NEAR(FirstTouchGround({0.0f, 2.0f, 0.0f}, {3.0f, -4.0f, 0.0f}, 0.5f), 0.375f, kExact);
  EXPECT_EQ(FirstTouchGround({0.0f, 2.0f, 0.0f}, {3.0f, -1.0f, 0.0f}, 0.5f), kNoTouch);  // ends above it
  EXPECT_EQ(FirstTouchGround({0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 0.0f}, 0.5f), kNoTouch);   // rising off it
  EXPECT_EQ(FirstTouchGround({0.0f, 0.5f, 0.0f}, {3.0f, -1.0f, 0.0f}, 0.5f), 0.0f);      // resting on it
}

TEST(PhysicsGeometry, SignedDistanceNormalAndClosestPointOfEachShape) {
  struct Case {
    const char* name;
    Shape shape;
    Vector3 point;
    float distance;  // negative inside
    Vector3 normal;
    Vector3 closest;
  };
  const Shape box = BoxShape(vec3::zero, Identity(), {1.0f, 2.0f, 3.0f});
  // Long along x, then turned a quarter about z: long along y.
  const Shape standing = BoxShape(vec3::zero, Turned({0.0f, 0.0f, 90.0f}), {2.0f, 1.0f, 1.0f});
  const Shape ball = SphereShape(vec3::one, 1.0f);
  const Shape post = CapsuleShape(vec3::zero, {0.0f, 2.0f, 0.0f}, 0.5f);
  const std::vector<Case> cases = {
      {"box, off a face", box, {3.0f, 0.0f, 0.0f}, 2.0f, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {"box, off an edge",
       box,
       {2.0f, 3.0f, 3.0f},
       std::sqrt(2.0f),
       {kHalfDiagonal, kHalfDiagonal, 0.0f},
       {1.0f, 2.0f, 3.0f}},
      {"box, inside by its nearest face",
       box,
       {0.8f, 0.0f, 0.0f},
       -0.2f,
       {1.0f, 0.0f, 0.0f},
       {0.8f, 0.0f, 0.0f}},
      {"box, inside by the far -z face",
       box,
       {0.0f, 0.5f, -2.9f},
       -0.1f,
       {0.0f, 0.0f, -1.0f},
       {0.0f, 0.5f, -2.9f}},
      {"turned box, off its end", standing, {0.0f, 3.0f, 0.0f}, 1.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
      {"sphere, outside", ball, {1.0f, 4.0f, 1.0f}, 2.0f, {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}},
      {"sphere, inside", ball, {1.0f, 1.5f, 1.0f}, -0.5f, {0.0f, 1.0f, 0.0f}, {1.0f, 1.5f, 1.0f}},
      {"capsule, off its side", post, {3.0f, 1.0f, 0.0f}, 2.5f, {1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}},
      {"capsule, above its cap", post, {0.0f, 4.0f, 0.0f}, 1.5f, {0.0f, 1.0f, 0.0f}, {0.0f, 2.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 normal{0.0f};
    EXPECT_NEAR(SignedDistance(c.shape, c.point, normal), c.distance, kExact);
    EXPECT_NEAR(glm::length(normal - c.normal), 0.0f, kExact);
    EXPECT_NEAR(glm::length(ClosestPointOn(c.shape, c.point) - c.closest), 0.0f, kExact);
  }
}

TEST(PhysicsGeometry, ShapesAtRestOverlapWhenTheyTouchAndNotWhenTheyJustMiss) {
  struct Case {
    const char* name;
    Shape x;
    Shape y;
    bool overlap;
  };
  // A cube turned 45° about y is a diamond in x and z: |x| + |z| <= √2.
  const Shape diamond = BoxShape(vec3::zero, Turned({0.0f, 45.0f, 0.0f}), vec3::one);
  // Two cubes turned 45° about z and about x: the top edge of the lower one (along z) and the
  // bottom edge of the upper one (along x) cross one above the other, `gap` apart. Only the axis
  // across both edges tells them apart; every face axis says they overlap. The pair is tilted
  // together, so that no world axis parts their bounding boxes either.
  const Quaternion tilt = Turned({30.0f, 20.0f, 40.0f});
  const Shape ridge = BoxShape(vec3::zero, tilt * Turned({0.0f, 0.0f, 45.0f}), vec3::one);
  auto keel = [&tilt](float gap) {
    return BoxShape(tilt * Vector3(0.0f, 2.0f * std::sqrt(2.0f) + gap, 0.0f),
                    tilt * Turned({45.0f, 0.0f, 0.0f}), vec3::one);
  };
  // A cube balanced on its corner over a cube's top face, `gap` above it, the pair tilted together:
  // only the lower cube's face axis parts them.
  const Vector3 corner = glm::normalize(vec3::one);
  const Quaternion onCorner =
      AngleAxis(glm::degrees(std::acos(-corner.y)), glm::normalize(glm::cross(corner, -vec3::up)));
  const Shape base = BoxShape(vec3::zero, tilt, vec3::one);
  auto balanced = [&](float gap) {
    return BoxShape(tilt * Vector3(0.0f, 1.0f + std::sqrt(3.0f) + gap, 0.0f), tilt * onCorner, vec3::one);
  };
  // Capsules along the diagonal x = y and along z, `apart` between their axes across both.
  auto crossing = [](float apart) {
    const Vector3 across = Vector3(1.0f, -1.0f, 0.0f) * (apart * kHalfDiagonal);
    return CapsuleShape(across + Vector3(0.0f, 0.0f, -2.0f), across + Vector3(0.0f, 0.0f, 2.0f), 0.3f);
  };
  const Shape diagonal = CapsuleShape({-2.0f, -2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, 0.3f);
  const Shape upright = CapsuleShape(vec3::zero, {0.0f, 2.0f, 0.0f}, 0.5f);
  auto beside = [](float x) { return CapsuleShape({x, 0.0f, x}, {x, 2.0f, x}, 0.5f); };
  // A capsule over a long low box, 0.4 above its top, passing 0.354 beside its corner (2, 0.5) in
  // x and z: 0.534 away at its nearest, where the point nearest the box's centre is 1.08 away.
  const Shape slab = BoxShape(vec3::zero, Identity(), {2.0f, 1.0f, 0.5f});
  auto rail = [](float radius) { return CapsuleShape({-1.0f, 1.4f, 4.0f}, {5.0f, 1.4f, -2.0f}, radius); };
  const std::vector<Case> cases = {
      {"spheres, touching", SphereShape(vec3::zero, 0.5f), SphereShape(Vector3(0.57f), 0.5f), true},  // 0.987
      {"spheres, apart", SphereShape(vec3::zero, 0.5f), SphereShape(Vector3(0.6f), 0.5f), false},     // 1.039
      {"sphere by a box's corner", kUnitBox, SphereShape({1.25f, 1.25f, 1.25f}, 0.5f), true},
      {"sphere beyond a box's corner", kUnitBox, SphereShape({1.3f, 1.3f, 1.3f}, 0.5f), false},
      {"box into a turned box's face", diamond, BoxShape({1.2f, 0.0f, 0.0f}, Identity(), vec3::one), true},
      {"box off a turned box's face", diamond, BoxShape({2.2f, 0.0f, 2.2f}, Identity(), vec3::one), false},
      {"corner on a face, touching", base, balanced(-0.05f), true},
      {"corner over a face, apart", base, balanced(0.05f), false},
      {"crossed edges, touching", ridge, keel(-0.05f), true},
      {"crossed edges, apart", ridge, keel(0.05f), false},
      {"capsules side by side, touching", upright, beside(0.7f), true},  // 0.990 apart
      {"capsules side by side, apart", upright, beside(0.72f), false},   // 1.018 apart
      // A capsule no longer than it is wide has a segment of no length: a ball.
      {"short capsule by a capsule's side, touching", upright,
       CapsuleShape(Vector3(0.7f, 1.5f, 0.7f), Vector3(0.7f, 1.5f, 0.7f), 0.5f), true},
      {"short capsule by a capsule's side, apart", upright,
       CapsuleShape(Vector3(0.72f, 1.5f, 0.72f), Vector3(0.72f, 1.5f, 0.72f), 0.5f), false},
      {"capsules crossed, touching", diagonal, crossing(0.55f), true},
      {"capsules crossed, apart", diagonal, crossing(0.65f), false},
      {"capsule reaching a box's corner", slab, rail(0.6f), true},
      {"capsule passing a box's corner", slab, rail(0.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapesOverlap(c.x, c.y), c.overlap);
    EXPECT_EQ(ShapesOverlap(c.y, c.x), c.overlap);  // either way round
    if (!c.overlap) {
      EXPECT_TRUE(BoundsOverlap(c.x.bounds, c.y.bounds)) << "a miss the bounding boxes alone see";
    }
  }
}

TEST(PhysicsGeometry, ASphereBouncesByTheBouncinessAndFrictionTurnsItsSlideIntoARoll) {
  // Landing on the ground (normal up) with speed `v`; a unit sphere, bounce threshold 1 unit/s.
  constexpr float kRadius = 0.5f;           // units
  constexpr float kBounceThreshold = 1.0f;  // units per second
  struct Case {
    const char* name;
    Vector3 v;
    Surface surface;
    Vector3 after;  // velocity after the touch
    bool rolls;     // the contact point no longer slides
  };
  const std::vector<Case> cases = {
      {"a drop bounces by the bounciness", {0.0f, -4.0f, 0.0f}, {0.5f, 0.6f}, {0.0f, 2.0f, 0.0f}, true},
      {"a drop slower than the threshold stops", {0.0f, -0.8f, 0.0f}, {0.5f, 0.6f}, {0.0f, 0.0f, 0.0f}, true},
      // Enough friction: a sliding ball rolls on at 5/7 of its speed (solid sphere, I = 0.4 m r²).
      {"a slide with grip rolls", {3.5f, -2.0f, 0.0f}, {0.0f, 1.0f}, {2.5f, 0.0f, 0.0f}, true},
      // Friction of 0.1 on a normal impulse of 2 takes only 0.2 off the slide.
      {"a slide on ice keeps sliding", {3.5f, -2.0f, 0.0f}, {0.0f, 0.1f}, {3.3f, 0.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 v = c.v;
    Vector3 w{0.0f};
    RespondSphere(v, w, vec3::up, kRadius, c.surface, vec3::zero, kBounceThreshold);
    EXPECT_NEAR(glm::length(v - c.after), 0.0f, kExact);
    const Vector3 contactVelocity = v + glm::cross(w, Vector3(0.0f, -kRadius, 0.0f));
    const float slide = glm::length(Vector3(contactVelocity.x, 0.0f, contactVelocity.z));
    if (c.rolls) {
      EXPECT_NEAR(slide, 0.0f, kExact);
    } else {
      EXPECT_GT(slide, 0.1f);
    }
  }
}

}  // namespace
}  // namespace tl::physics
