// Vectors and rotations of the game world: left-handed, y up, +z forward, angles in degrees.
// glm does the arithmetic; the conventions below are the game's and are tested.
//   forward = rotation * (0,0,1), right = rotation * (1,0,0), up = rotation * (0,1,0)
//   Euler (pitch x, yaw y, roll z) = yaw about y * pitch about x * roll about z
//   positive yaw turns forward from +z towards +x; negative pitch lifts forward above the ground
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace vec3

inline constexpr float kPi = 3.14159265358979f;  // half a turn, radians
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Asked for many times a frame by every player: inline.
inline float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
inline float SqrDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}
inline float Magnitude(const Vector3& v) {
  return glm::length(v);
}
inline float Dot(const Vector3& a, const Vector3& b) {
  return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b);
// The unit vector along v, or zero for a vector too short to have a direction.
Vector3 Normalize(const Vector3& v);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep);
// Unsigned angle in degrees between two directions.
float Angle(const Vector3& from, const Vector3& to);

Quaternion Identity();
Quaternion Euler(float pitchX, float yawY, float rollZ);
Quaternion Euler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
// Spherical interpolation; t is clamped to 0..1 and the result normalised.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// A unit quaternion, or the identity for one with no length (a rule may zero its components).
Quaternion NormalizeRotation(const Quaternion& q);
Vector3 Rotate(const Quaternion& q, const Vector3& v);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// Angle in degrees wrapped into [0, 360).
float WrapDegrees(float degrees);

}  // namespace tl
