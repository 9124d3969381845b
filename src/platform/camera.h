// Cameras: the view the renderer draws (the enabled camera of highest depth on an active object),
// and the follow camera that trails a target from behind along a fixed view yaw, in LateUpdate so
// that it sees where everything moved this frame.
#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/physics.h"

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

 private:
  // Every camera on an object, in the order they were put on theirs: the view is asked for every
  // frame, and a walk of every component of the scene for the few cameras would cost the frame.
  static std::vector<Camera*>& Attached();
  void OnAttach() override;
  void OnDetach() override;
};

// The space a camera may stand in: inside `open`, with none of `solids` between it and what it
// looks at. A stadium hands one to its cameras, so that no stand hides the ball.
struct CameraRoom {
  Bounds open;                 // the camera stays inside this box (less the clearance)
  std::vector<Bounds> solids;  // boxes the camera neither stands in nor looks through
  float clearance = 0.5f;      // world units kept from every solid and from the open box's walls

  // Runs of solids lying together (a stand's steps), each with the box round them all: a line of
  // sight clear of that box passes the whole run by. Solids in no run are each looked at.
  struct Run {
    Bounds bounds;
    size_t first = 0, end = 0;  // solids[first, end)
  };
  std::vector<Run> runs;
  // Makes solids[first, end) a run, with the box round them.
  void AddRun(size_t first, size_t end);
};

// The fraction of the segment from p by d (0 at p, 1 at p + d) at which it enters the box: 0 when
// p lies inside, kSegmentMisses when the segment misses the box.
inline constexpr float kSegmentMisses = 2.0f;
float SegmentEntryFraction(const Bounds& box, const Vector3& p, const Vector3& d);

// Where a camera that wants to stand at `eye` and look at `target` may stand: the point of the
// segment from `target` to `eye` farthest from `target` that the target still sees through open
// space only; `eye` itself when nothing is in the way. A solid the target itself lies in (grown by
// the clearance), and a wall of the open box it lies beyond (a ball on the grass is below the
// floor less the clearance), are passed by: nothing could be gained there.
Vector3 ClearViewPoint(const CameraRoom& room, const Vector3& target, const Vector3& eye);

// Stands `distance` behind the target along the view yaw and `height` above it. It looks at the
// target, or, with a `pitch`, turns to face the target and looks down by that angle, so the
// target sits below the middle of the screen when the camera stands steeper above it than that.
// With a room it is pulled in towards the target wherever the room would block the view. With
// damping it eases towards its place in LateUpdate; with none it is there every frame.
class FollowCamera final : public Behaviour {
 public:
  Ref<Transform> target;
  float distance = 10.0f;      // world units behind the target
  float height = 5.0f;         // world units above the target
  float damping = 0.0f;        // per second; 0 snaps, larger catches up faster
  float viewYaw = 0.0f;        // degrees; 0 looks along +z (first half), 180 along -z (second half)
  std::optional<float> pitch;  // degrees down from level; none looks straight at the target
  std::shared_ptr<const CameraRoom> room;  // none: the camera stands anywhere

  // Where the camera wants to stand now: behind and above the target, pulled in by the room.
  Vector3 DesiredPosition() const;
  // Puts the camera at once where it wants to stand, looking at the target (no target: no change).
  // Whoever shows a cutaway camera calls it: the frame it is shown in is drawn from where it stands,
  // before its Start or LateUpdate could move it.
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;

 private:
  // Turns the camera at `eye` towards the target by the rule above.
  void Aim(const Vector3& eye, const Vector3& targetPosition);
};

}  // namespace tl
