/*
 * Replays recorded footage with the live scene's own ball and figures, seen through a separate
 * camera. BuildGoalReplay creates the camera, the recorder and the GoalReplay behaviour, whose two
 * callbacks share one Stage. The first Put saves what it is about to change through TakeOver; each
 * Put then shows a moment between two recorded frames and moves the camera. Leave restores the
 * saved state and clears the flag, so the next Put saves afresh.
 */
#include "content/replay_stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/figure_pose.h"
#include "content/looks.h"
#include "match/game_manager.h"
#include "match/match_recorder.h"
#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "presentation/goal_replay.h"

namespace tl {

namespace {

// What the stage changed and puts back, and what it carries from one shown frame to the next.
struct Stage {
  Ref<GameObject> camera;
  Ref<GameObject> ball;
  std::shared_ptr<const CameraRoom> room;
  float side = -1.0f;  // the touch line it stands beyond: -z in the first half, +z in the second
  bool on = false;
  Vector3 ballPosition{0.0f};
  Quaternion ballRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<std::pair<Ref<GameObject>, float>> markers;  // each ring and its radius
  // Indexed by recorder slot. Slot 0 is the ball, so the figures use the entries from 1 on.
  PoseBlender blenders[MatchRecorder::kSlots];
  // The camera's x before any shift for a clear view, kept because each frame eases on from the
  // last.
  float cameraX = 0.0f;

  void Put(const Footage& f, int frame, float fraction, float shownSeconds);
  void Leave();
  void TakeOver(const Scene& scene);
};

// Clip times 0.4 and 0.6 at fraction 0.5 give 0.5. When a loop goes from 0.9 to 0.1 the result
// stays 0.9, as blending would run the clip backwards.
float Shown(const RecordedPose& a, const RecordedPose& b, float fraction) {
  // The same clip further on: in between; a new clip or a loop come round: the earlier one.
  return a.clip == b.clip && b.clipTime >= a.clipTime ? a.clipTime + (b.clipTime - a.clipTime) * fraction
                                                      : a.clipTime;
}

// Must run once per replay, before the ball is moved. A second run would save radii already set to
// 0, and Leave would then leave the rings hidden.
void Stage::TakeOver(const Scene& scene) {
  on = true;
  if (const GameObject* b = ball.get()) {
    ballPosition = b->transform().position();
    ballRotation = b->transform().rotation();
  }
  markers.clear();
  for (MarkerLook* ring : scene.FindObjectsOfType<MarkerLook>()) {
    markers.emplace_back(&ring->gameObject(), ring->radius);
    ring->radius = 0.0f;
  }
  if (GameObject* c = camera.get())
    if (Camera* view = c->GetComponent<Camera>()) view->SetEnabled(true);
}

void Stage::Put(const Footage& f, int frame, float fraction, float shownSeconds) {
  GameObject* cameraObject = camera.get();
  if (cameraObject == nullptr) return;
  if (!on) TakeOver(cameraObject->scene());
  const bool fresh = shownSeconds <= 0.0f;  // a footage's first frame: no blend from the last one
  const RecordedPose* a = f.At(frame);
  // The last frame has no successor and is paired with itself, so it holds still whatever the
  // fraction.
  const RecordedPose* b = frame + 1 < f.count ? f.At(frame + 1) : a;

  const Vector3 ballAt = Lerp(a[0].position, b[0].position, fraction);
  if (GameObject* ballObject = ball.get()) ballObject->transform().SetPosition(ballAt);

  for (int slot = 1; slot < MatchRecorder::kSlots; ++slot) {
    GameObject* figure = MatchRecorder::FigureOf(slot);
    PosedFigure* posed = figure != nullptr ? figure->GetComponent<PosedFigure>() : nullptr;
    if (posed == nullptr) continue;
    // A new blender forgets the pose that ended the previous footage.
    if (fresh) blenders[slot] = PoseBlender{};
    const Animation* clips = figure->GetComponent<Animation>();
    const std::string& clip =
        clips != nullptr ? MatchRecorder::ClipName(*clips, a[slot].clip) : posed->restClip;
    // A recorded slot may have no clip name; the figure then stands in its rest clip.
    const std::string& name = clip.empty() ? posed->restClip : clip;
    const FigurePose pose = blenders[slot].Next(name, Shown(a[slot], b[slot], fraction), shownSeconds);
    const Vector3 at = Lerp(a[slot].position, b[slot].position, fraction);
    const Quaternion turn = Slerp(a[slot].rotation, b[slot].rotation, fraction);
    // Of the recorded rotation only the heading is used: the turned forward vector is reduced to a
    // yaw.
    posed->ShowInstead(FramesOf(pose, at, YawOf(turn * vec3::forward)));
  }

  // Beside the pitch, drifting after the ball, zoomed to keep the play the same size.
  const float wantX =
      std::clamp(ballAt.x * broadcast::kFollowShare, -contract::kHalfLength, contract::kHalfLength);
  // The exponential makes the drift independent of the frame rate. At 3 per second, a step of 1/60
  // s covers about 5% of the remaining way, and a full second about 95% if the target stays put.
  cameraX =
      fresh ? wantX : cameraX + (wantX - cameraX) * (1.0f - std::exp(-broadcast::kFollowRate * shownSeconds));
  Vector3 eye(cameraX, broadcast::kHeight, side * (contract::kHalfWidth + broadcast::kBesideLine));
  // Moving the eye comes before LookAt and the zoom, since both depend on where it ends up.
  if (room) eye = ClearViewPoint(*room, ballAt, eye);
  Transform& t = cameraObject->transform();
  t.SetPosition(eye);
  t.LookAt(ballAt);
  if (Camera* view = cameraObject->GetComponent<Camera>()) {
    const float distance = std::max(glm::length(ballAt - eye), 1.0f);
    // At distance 30 the angle is 2 * atan(10 / 30), about 37 degrees. At 20 it would be 53 and is
    // held to 45; at 100 it would be 11 and is raised to 14.
    view->fieldOfView = std::clamp(2.0f * std::atan(broadcast::kFramedHalf / distance) * kRadToDeg,
                                   broadcast::kNarrowest, broadcast::kWidest);
  }
}

// Does nothing unless a Put has taken over, so calling it twice cannot write stale values over the
// live ball.
void Stage::Leave() {
  if (!on) return;
  on = false;
  if (GameObject* b = ball.get()) {
    b->transform().SetPosition(ballPosition);
    b->transform().SetRotation(ballRotation);
  }
  for (auto& [object, radius] : markers)
    if (GameObject* o = object.get())
      if (MarkerLook* ring = o->GetComponent<MarkerLook>()) ring->radius = radius;
  for (int slot = 1; slot < MatchRecorder::kSlots; ++slot)
    if (GameObject* figure = MatchRecorder::FigureOf(slot))
      if (PosedFigure* posed = figure->GetComponent<PosedFigure>()) posed->ShowOwnPose();
  if (GameObject* c = camera.get())
    if (Camera* view = c->GetComponent<Camera>()) view->SetEnabled(false);
}

}  // namespace

void BuildGoalReplay(Scene& scene, std::shared_ptr<const CameraRoom> room) {
  GameObject& cameraObject = scene.CreateObject(kBroadcastCamera);
  Camera& view = cameraObject.AddComponent<Camera>();
  view.depth = broadcast::kDepth;
  // Off until TakeOver; its depth would otherwise put it over the match's own view.
  view.SetEnabled(false);

  // Both callbacks hold this pointer, so the stage lives as long as either of them.
  auto stage = std::make_shared<Stage>();
  stage->camera = &cameraObject;
  // Looked up once, so the ball must already be in the scene. The figures are asked for anew at
  // each Put.
  stage->ball = scene.FindWithTag(contract::tags::kBall);
  stage->room = std::move(room);
  // Read once here: the side stays the same for as long as this stage is used.
  stage->side = GameManager::SharedObject().IsFirstHalf ? -1.0f : 1.0f;

  scene.CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
  GoalReplay& replay = scene.CreateObject(kGoalReplayObject).AddComponent<GoalReplay>();
  replay.show = [stage](const Footage& f, int frame, float fraction, float shownSeconds) {
    stage->Put(f, frame, fraction, shownSeconds);
  };
  replay.leave = [stage] { stage->Leave(); };
}

}  // namespace tl
