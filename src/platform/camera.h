// Cameras: the view the renderer draws (the enabled camera of highest depth on an active object),
// and the follow camera that trails a target from behind along a fixed view yaw, in LateUpdate so
// that it sees where everything moved this frame.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class Scene;

class Camera final : public Behaviour {
 public:
  static constexpr float kDefaultFieldOfView = 60.0f;      // degrees, vertical
  static constexpr float kDefaultOrthographicSize = 5.0f;  // world units, half the view height

  float fieldOfView = kDefaultFieldOfView;
  bool orthographic = false;
  float orthographicSize = kDefaultOrthographicSize;
  float nearClipPlane = 0.3f;    // world units
  float farClipPlane = 1000.0f;  // world units
  // Of the enabled cameras the one of highest depth is the view; on a tie the later created.
  float depth = 0.0f;
  Vector4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // rgba 0..1

  // The camera the renderer draws, or nullptr when no enabled camera is on an active object.
  static Camera* Current(const Scene& scene);

  // World to view, looking along the camera's forward (+z) with x right (left-handed).
  glm::mat4 ViewMatrix() const;
  // View to clip space for a screen of `aspect` = width / height; depth to -1..1 (GL).
  glm::mat4 ProjectionMatrix(float aspect) const;
  // A world point in screen pixels from the bottom left, z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const;
};

// Stands `distance` behind the target along the view yaw and `height` above it, looking at it.
// With damping it eases towards that place in LateUpdate; with none it is there every frame.
class FollowCamera final : public Behaviour {
 public:
  Ref<Transform> target;
  float distance = 10.0f;  // world units behind the target
  float height = 5.0f;     // world units above the target
  float damping = 0.0f;    // per second; 0 snaps, larger catches up faster
  float viewYaw = 0.0f;    // degrees; 0 looks along +z (first half), 180 along -z (second half)

  // Where the camera wants to stand now: behind and above the target.
  Vector3 DesiredPosition() const;
  // Puts the camera at once where it wants to stand, looking at the target (no target: no change).
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;
};

}  // namespace tl
