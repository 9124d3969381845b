// Cameras: the view query, view and projection matrices in the game's left-handed frame, and the
// follow camera's placement behind its target.
#include "platform/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tl {

namespace {
constexpr float kSmallestAspect = 1e-3f;  // width / height; guards a zero-height screen
}  // namespace

// ---- Camera --------------------------------------------------------------------

std::vector<Camera*>& Camera::Attached() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Camera::OnAttach() {
  Attached().push_back(this);
}

void Camera::OnDetach() {
  std::vector<Camera*>& cameras = Attached();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::Current(const Scene& scene) {
  Camera* best = nullptr;
  // Later cameras win ties: the renderer would draw them last, over the earlier ones.
  for (Camera* camera : Attached()) {
    if (&camera->scene() != &scene || camera->destroyRequested()) continue;
    const GameObject& object = camera->gameObject();
    if (object.destroyRequested() || !object.activeInHierarchy()) continue;
    if (camera->enabled() && (best == nullptr || camera->depth >= best->depth)) best = camera;
  }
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

// ---- CameraRoom ----------------------------------------------------------------

float SegmentEntryFraction(const Bounds& box, const Vector3& p, const Vector3& d) {
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-9f) {
      if (p[axis] < box.min[axis] || p[axis] > box.max[axis]) return kSegmentMisses;
      continue;
    }
    float t0 = (box.min[axis] - p[axis]) / d[axis], t1 = (box.max[axis] - p[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return kSegmentMisses;
  }
  return enter;
}

namespace {
// The fraction of the segment from p by d at which it passes a wall of the box outwards; 1 when it
// passes none. A wall p already lies beyond is no wall for it.
float ExitFraction(const Bounds& box, const Vector3& p, const Vector3& d) {
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] > 0.0f && p[axis] <= box.max[axis])
      leave = std::min(leave, (box.max[axis] - p[axis]) / d[axis]);
    if (d[axis] < 0.0f && p[axis] >= box.min[axis])
      leave = std::min(leave, (box.min[axis] - p[axis]) / d[axis]);
  }
  return leave;
}
}  // namespace

void CameraRoom::AddRun(size_t first, size_t end) {
  if (first >= end || end > solids.size()) return;
  Run run{solids[first], first, end};
  for (size_t i = first + 1; i < end; ++i) {
    run.bounds.min = glm::min(run.bounds.min, solids[i].min);
    run.bounds.max = glm::max(run.bounds.max, solids[i].max);
  }
  runs.push_back(run);
}

Vector3 ClearViewPoint(const CameraRoom& room, const Vector3& target, const Vector3& eye) {
  const Vector3 d = eye - target;
  const Vector3 margin(room.clearance);
  float reach = ExitFraction(Bounds{room.open.min + margin, room.open.max - margin}, target, d);
  // Most stand blocks lie well clear of the box round the segment: those it cannot enter are passed
  // by without the slab test. The gap asked for is far wider than the rounding of the test, so a
  // block passed by is one the test would have found missed.
  constexpr float kClearGap = 1e-3f;
  const Vector3 low = glm::min(target, eye) - Vector3(kClearGap),
                high = glm::max(target, eye) + Vector3(kClearGap);
  const auto clear = [&](const Bounds& grown) {
    return high.x < grown.min.x || high.y < grown.min.y || high.z < grown.min.z || low.x > grown.max.x ||
           low.y > grown.max.y || low.z > grown.max.z;
  };
  // The nearest wall met is the least of the fractions, in whatever order the solids are met.
  const auto meet = [&](size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
      const Bounds grown{room.solids[i].min - margin, room.solids[i].max + margin};
      if (clear(grown)) continue;
      const float enter = SegmentEntryFraction(grown, target, d);
      if (enter > 0.0f && enter < reach) reach = enter;
    }
  };
  size_t next = 0;  // the first solid not yet looked at or passed by
  for (const CameraRoom::Run& run : room.runs) {
    meet(next, run.first);
    if (!clear(Bounds{run.bounds.min - margin, run.bounds.max + margin})) meet(run.first, run.end);
    next = std::max(next, run.end);
  }
  meet(next, room.solids.size());
  return target + d * reach;
}

// ---- FollowCamera --------------------------------------------------------------

Vector3 FollowCamera::DesiredPosition() const {
  const Transform* t = target.get();
  if (t == nullptr) return transform().position();
  const Vector3 along = Euler(0.0f, viewYaw, 0.0f) * vec3::forward;
  const Vector3 eye = t->position() - along * distance + vec3::up * height;
  return room ? ClearViewPoint(*room, t->position(), eye) : eye;
}

void FollowCamera::Aim(const Vector3& eye, const Vector3& targetPosition) {
  const Vector3 towards = targetPosition - eye;
  if (!pitch.has_value() || (towards.x == 0.0f && towards.z == 0.0f)) {
    transform().LookAt(targetPosition);
    return;
  }
  const float yaw = std::atan2(towards.x, towards.z) * kRadToDeg;
  transform().SetRotation(Euler(*pitch, yaw, 0.0f));
}

void FollowCamera::SnapToTarget() {
  const Transform* t = target.get();
  if (t == nullptr) return;
  const Vector3 eye = DesiredPosition();
  transform().SetPosition(eye);
  Aim(eye, t->position());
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
  Vector3 eye = Lerp(transform().position(), DesiredPosition(), follow);
  // The way there may cut behind a stand's corner that neither end lies behind.
  if (room) eye = ClearViewPoint(*room, t->position(), eye);
  transform().SetPosition(eye);
  Aim(eye, t->position());
}

}  // namespace tl
