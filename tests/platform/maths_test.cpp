// The world's conventions: left-handed, y up, +z forward, Euler angles in degrees.
#include "platform/maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/transform.h"
#include "support/expect_vector.h"

namespace tl {
namespace {

TEST(Maths, EulerAnglesTurnForwardTheGameWay) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const float s15 = std::sin(15.0f * kDegToRad), c15 = std::cos(15.0f * kDegToRad);
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},        {{0, 90, 0}, {1, 0, 0}},       // positive yaw turns +z towards +x
      {{0, 180, 0}, {0, 0, -1}},                                    // the second half looks the other way
      {{0, -90, 0}, {-1, 0, 0}},     {{-15, 0, 0}, {0, s15, c15}},  // negative pitch lifts a kick
      {{-15, 90, 0}, {c15, s15, 0}},                                // pitch then yaw: lifted and turned
      {{0, 0, 90}, {0, 0, 1}},                                      // roll leaves forward alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Euler(c.euler) * vec3::forward, c.forward);
  }
  // Roll turns right towards up.
  ExpectNear(Euler(0, 0, 90) * vec3::right, {0, 1, 0});
}

TEST(Maths, EulerAnglesReadBackInZeroTo360) {
  const Vector3 cases[] = {{0, 90, 0},
                           {-15, 0, 0},
                           {10, -30, 5},
                           {80, 200, 300},
                           {0, 359.5f, 0},
                           // Near the vertical, where yaw and roll turn about almost the same axis.
                           {89.9f, 0, 0},
                           {89.99f, 0, 0},
                           {-89.99f, 45, 0},
                           {89.9f, 30, 10},
                           {89.99f, 200, 40},
                           {-89.9f, -60, 20},
                           {89.999f, 10, 5},
                           // Straight up or down.
                           {90, 0, 0},
                           {-90, 30, 0},
                           {90, 30, 10},
                           {-90, 100, 250}};
  for (const Vector3& e : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
    const Vector3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // The pitch (every row's lies within +-90) reads back to a thousandth of a degree.
    const float pitchOff = WrapDegrees(back.x - e.x);
    EXPECT_NEAR(std::min(pitchOff, 360.0f - pitchOff), 0.0f, 1e-3f);
    // Same rotation whichever way the angles are written: the axes agree to a thousandth of a degree.
    EXPECT_NEAR(Angle(Euler(back), Euler(e)), 0.0f, 0.05f);
    ExpectNear(Euler(back) * vec3::forward, Euler(e) * vec3::forward, 2e-5f);
    ExpectNear(Euler(back) * vec3::up, Euler(e) * vec3::up, 2e-5f);
  }
  ExpectNear(EulerAngles(Euler(-15, 0, 0)), {345, 0, 0}, 1e-3f);
  // Straight up or down, yaw and roll turn about the same axis: all of the turn reads as yaw.
  ExpectNear(EulerAngles(Euler(90, 30, 10)), {90, 20, 0}, 1e-3f);
  ExpectNear(EulerAngles(Euler(-90, 100, 250)), {270, 350, 0}, 1e-3f);
}

TEST(Maths, LookRotationFacesTheDirectionWithUpKeptUp) {
  const Quaternion q = LookRotation({1, 0, 1});
  ExpectNear(q * vec3::forward, Normalize(Vector3{1, 0, 1}));
  ExpectNear(q * vec3::up, {0, 1, 0});
  EXPECT_NEAR(EulerAngles(q).y, 45.0f, 1e-3f);
  // Degenerate inputs give usable rotations.
  ExpectNear(LookRotation({0, 0, 0}) * vec3::forward, {0, 0, 1});
  ExpectNear(LookRotation({0, 1, 0}) * vec3::forward, {0, 1, 0});
}

TEST(Maths, LookRotationStraightUpOrDownTurnsTheLeastFromForward) {
  // Straight up and down agree with a direction just off the vertical: a pitch and nothing else.
  struct Case {
    Vector3 direction;
    Vector3 euler;
  };
  const Case cases[] = {{{0, 1, 0}, {270, 0, 0}},
                        {{0, -1, 0}, {90, 0, 0}},
                        {{0, 1, 1e-4f}, {270, 0, 0}},
                        {{0, -1, 1e-4f}, {90, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "direction y " << c.direction.y << " z " << c.direction.z);
    const Quaternion q = LookRotation(c.direction);
    ExpectNear(q * vec3::forward, Normalize(c.direction));
    EXPECT_NEAR(Angle(q, Euler(c.euler)), 0.0f, 0.05f);
  }
}

TEST(Maths, SlerpClampsItsFractionAndStaysUnit) {
  const Quaternion a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  EXPECT_NEAR(EulerAngles(Slerp(a, b, 0.5f)).y, 45.0f, 1e-3f);
  EXPECT_NEAR(Angle(Slerp(a, b, 7.0f), b), 0.0f, 1e-2f);  // 100 x frame time can exceed 1
  EXPECT_NEAR(Angle(Slerp(a, b, -1.0f), a), 0.0f, 1e-2f);
  EXPECT_NEAR(glm::length(Slerp(a, b, 0.3f)), 1.0f, 1e-5f);
  // A rotation whose components were zeroed by a rule is made usable.
  EXPECT_NEAR(glm::length(NormalizeRotation(Quaternion(0, 0, 0, 0))), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(NormalizeRotation(Quaternion(0, 0, 0.5f, 0))), 1.0f, 1e-6f);
}

// A rotation made unit is each component divided by the length, bit for bit, whatever the length:
// exactly 1, a rounding away from 1 either side, or far from it. The game's turns depend on the
// last bit of these (every match replays from its seed).
TEST(Maths, NormalizeRotationDividesByTheLengthBitForBit) {
  std::vector<Quaternion> rotations = {Quaternion(1, 0, 0, 0),
                                       Quaternion(0, 0, 1, 0),
                                       Quaternion(-1, 0, 0, 0),
                                       Quaternion(0.6f, 0.8f, 0, 0),
                                       Quaternion(0.5f, 0.5f, 0.5f, 0.5f),
                                       Quaternion(2, 0, 0, 0),
                                       Quaternion(0, 0, 0.5f, 0)};
  for (int i = 0; i < 2000; ++i) {
    const Quaternion q =
        Euler(static_cast<float>(i) * 0.37f, static_cast<float>(i) * 1.91f, static_cast<float>(i % 7));
    rotations.push_back(q);
    rotations.push_back(q * 1.0000001f);
    rotations.push_back(q * 0.9999999f);
    rotations.push_back(q * 3.5f);
  }
  int exactlyUnit = 0, other = 0;
  for (const Quaternion& q : rotations) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    (length == 1.0f ? exactlyUnit : other)++;
    const Quaternion expected(q.w / length, q.x / length, q.y / length, q.z / length);
    const Quaternion got = NormalizeRotation(q);
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(std::bit_cast<uint32_t>(got[c]), std::bit_cast<uint32_t>(expected[c]))
          << "component " << c << " of (" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
  }
  EXPECT_GT(exactlyUnit, 100);  // both ways through are taken
  EXPECT_GT(other, 100);
}

TEST(Maths, StickYawFromJoystickDirection) {
  // The controlled player faces yaw = atan2(x, y) of the stick: right is +x, up the screen is +z.
  struct Case {
    Vector2 stick;
    float yaw;
  };
  const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{1, 1}, 45}};
  for (const Case& c : cases) {
    const float yaw = std::atan2(c.stick.x, c.stick.y) * kRadToDeg;
    const Vector3 facing = Euler(0, yaw, 0) * vec3::forward;
    ExpectNear(facing, Normalize(Vector3{c.stick.x, 0, c.stick.y}));
    EXPECT_NEAR(EulerAngles(Euler(0, yaw, 0)).y, c.yaw, 1e-3f);
  }
}

TEST(Maths, VectorHelpers) {
  EXPECT_FLOAT_EQ(Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  EXPECT_FLOAT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
  ExpectNear(Normalize({0, 0, 0}), {0, 0, 0});
  ExpectNear(Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
  ExpectNear(Cross(vec3::up, vec3::forward), vec3::right);  // right = up x forward
  ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  EXPECT_FLOAT_EQ(WrapDegrees(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(720.0f), 0.0f);
}

}  // namespace
}  // namespace tl
