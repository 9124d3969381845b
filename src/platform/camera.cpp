// Cameras: the view query, view and projection matrices in the game's left-handed frame, and the
// follow camera's placement behind its target.
#include "platform/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tl {

namespace {
constexpr float kSmallestAspect = 1e-3f;  // width / height; guards a zero-height screen
}  // namespace

// ---- Camera --------------------------------------------------------------------

Camera* Camera::Current(const Scene& scene) {
  Camera* best = nullptr;
  // Later cameras win ties: the renderer would draw them last, over the earlier ones.
  for (Camera* camera : scene.FindObjectsOfType<Camera>())
    if (camera->enabled() && (best == nullptr || camera->depth >= best->depth)) best = camera;
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float a = std::max(aspect, kSmallestAspect);
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                           nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(screenWidth / std::max(screenHeight, 1.0f)) * view;
  const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w + 1.0f) * 0.5f * screenWidth, (clip.y / w + 1.0f) * 0.5f * screenHeight, view.z};
}

// ---- FollowCamera --------------------------------------------------------------

Vector3 FollowCamera::DesiredPosition() const {
  const Transform* t = target.get();
  if (t == nullptr) return transform().position();
  const Vector3 along = Euler(0.0f, viewYaw, 0.0f) * vec3::forward;
  return t->position() - along * distance + vec3::up * height;
}

void FollowCamera::SnapToTarget() {
  const Transform* t = target.get();
  if (t == nullptr) return;
  transform().SetPosition(DesiredPosition());
  transform().LookAt(t->position());
}

void FollowCamera::Start() {
  // The first frame shows the target framed, not a swoop in from wherever the rig was built.
  SnapToTarget();
}

void FollowCamera::LateUpdate() {
  const Transform* t = target.get();
  if (t == nullptr) return;
  if (damping <= 0.0f) {
    SnapToTarget();
    return;
  }
  // Exponential easing: the same path at any frame rate, never overshooting.
  const float follow = 1.0f - std::exp(-damping * time().deltaTime);
  transform().SetPosition(Lerp(transform().position(), DesiredPosition(), follow));
  transform().LookAt(t->position());
}

}  // namespace tl
