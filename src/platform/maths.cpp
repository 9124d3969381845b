#include "platform/maths.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {
constexpr float kEpsilon = 1e-6f;
// Below this cosine of the pitch (within 0.0006 degrees of straight up or down) the rotation is read
// as looking straight up or down: the rounding of a float rotation is then as large as the cosine.
constexpr float kVerticalCosine = 1e-5f;
}  // namespace

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return glm::cross(a, b);
}

Vector3 Normalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : vec3::zero;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
  const Vector3 delta = target - current;
  const float length = glm::length(delta);
  if (length <= maxStep || length < kEpsilon) return target;
  return current + delta / length * maxStep;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

Quaternion Identity() {
  return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion Euler(float pitchX, float yawY, float rollZ) {
  // Applied to a vector: roll first, then pitch, then yaw.
  return AngleAxis(yawY, vec3::up) * AngleAxis(pitchX, vec3::right) * AngleAxis(rollZ, vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
  // For R = Ry * Rx * Rz (row, column): m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m00 = cos y cos z + sin y sin x sin z, m01 = -cos y sin z + sin y sin x cos z,
  // m20 = -sin y cos z + cos y sin x sin z, m21 = sin y sin z + cos y sin x cos z.
  // glm stores columns first: m[column][row].
  const glm::mat3 m = glm::mat3_cast(NormalizeRotation(q));
  const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2];
  const float m00 = m[0][0], m01 = m[1][0], m20 = m[0][2], m21 = m[1][2];
  // The pitch from its sine and cosine together: asin alone cannot tell 89.99 degrees from 90.
  const float cosX = std::sqrt(m02 * m02 + m22 * m22);
  float x, y, z;
  if (cosX > kVerticalCosine) {
    x = std::atan2(-m12, cosX);
    y = std::atan2(m02, m22);
    // The roll from what is left once the yaw is undone (Ry^-1 * R = Rx * Rz), so that near the
    // vertical, where yaw and roll turn about almost the same axis, the three still make R.
    const float sy = std::sin(y), cy = std::cos(y);
    z = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    x = m12 < 0.0f ? 1.5707963f : -1.5707963f;
    y = std::atan2(-m20, m00);
    z = 0.0f;
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unit = Normalize(axis);
  if (unit == vec3::zero) return Identity();
  return glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalize(forward);
  if (f == vec3::zero) return Identity();
  Vector3 r = Normalize(glm::cross(up, f));
  if (r == vec3::zero) {
    // Forward along up leaves the roll open: take the least turn from +z, as a direction just off
    // the vertical would give (straight up is Euler (270, 0, 0), straight down (90, 0, 0)).
    const Vector3 axis = glm::cross(vec3::forward, f);
    if (axis == vec3::zero)
      return glm::dot(vec3::forward, f) > 0.0f ? Identity() : AngleAxis(180.0f, vec3::up);
    return AngleAxis(Angle(vec3::forward, f), axis);
  }
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return NormalizeRotation(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return NormalizeRotation(glm::slerp(NormalizeRotation(a), NormalizeRotation(b), Clamp01(t)));
}

Quaternion NormalizeRotation(const Quaternion& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Most rotations come here already unit, often exactly: dividing by 1 changes no bit, so it is
  // left out. Any other length is divided by as it stands (a multiply by its reciprocal would
  // round differently, and every match with it).
  if (length == 1.0f) return q;
  if (length < kEpsilon || !std::isfinite(length)) return Identity();
  return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) {
  return q * v;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::fabs(glm::dot(NormalizeRotation(a), NormalizeRotation(b)));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace tl
