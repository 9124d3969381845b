// How a player figure stands, from the clip his animation player shows and how far into it he is:
// joint angles of a simple articulated figure (hips, knees, shoulders, elbows, a lean and a roll of
// the whole body), the blend that carries one pose into the next when the clip changes, so a figure
// never pops, and where the joints of a posed figure are in the world. The pose is worked out once a
// frame (PosedFigure): the renderer hangs the drawn limbs on its joints and the figure's body for
// the ball hangs its colliders on the same ones, so what the ball meets is what the picture shows.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/maths.h"

namespace tl {

class Animation;
class AnimationState;

// Angles in degrees; positive swings a limb forward (towards the figure's facing).
struct FigurePose {
  float hipLeft = 0.0f, hipRight = 0.0f;              // thigh swing
  float kneeLeft = 0.0f, kneeRight = 0.0f;            // bend, always >= 0 (lower leg goes back)
  float shoulderLeft = 0.0f, shoulderRight = 0.0f;    // arm swing; 180 is straight up
  float elbowLeft = 0.0f, elbowRight = 0.0f;          // bend, forearm forwards
  float armSpreadLeft = 0.0f, armSpreadRight = 0.0f;  // arm raised out to the side
  float lean = 0.0f;                                  // whole body pitch forward
  float roll = 0.0f;                                  // whole body roll to the figure's right (a dive)
  float lift = 0.0f;   // world units the body is raised (negative sinks it: a slide)
  float shift = 0.0f;  // world units the body moves to its right (a dive's reach)
};

FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t);

// What a clip does to a figure, told by its name once: PoseFor is PoseOf(ShapeOf(clip), t).
enum class PoseShape : uint8_t {
  Rest,
  Run,
  BackPedal,
  Pass,
  Shot,
  Slide,
  Throw,
  LowDiveLeft,
  HighDiveLeft,
  LowDiveRight,
  HighDiveRight,
  Save,
  PickUp,
  GuardLeft,
  GuardRight,
  Guard,
  Cheer,
  CelebrationRun,
  CelebrationPose,
  Clap,
  WarmUp,
};
PoseShape ShapeOf(std::string_view clip);
FigurePose PoseOf(PoseShape shape, float normalizedTime);

// The pose of `clip` at `normalizedTime` (which may exceed 1 for a looping clip). An unknown clip
// or none ("") stands at rest.
FigurePose PoseFor(std::string_view clip, float normalizedTime);

// Carries a figure from its last shown pose into the pose of a new clip over kBlendSeconds.
class PoseBlender {
 public:
  static constexpr float kBlendSeconds = 0.18f;  // seconds, of the clock `dt` counts

  // The pose to show this frame; `dt` is seconds since the last call.
  FigurePose Next(std::string_view clip, float normalizedTime, float dt);
  // The same, with the pose of `clip` at this moment already worked out.
  FigurePose Next(std::string_view clip, const FigurePose& target, float dt);

 private:
  char clip_[48] = {};
  FigurePose from_{};
  FigurePose last_{};
  float blend_ = 1.0f;  // 0 just changed clip .. 1 fully in the new one
};

// A figure's build, in units: about 1.8 tall at rest.
namespace figure_build {
inline constexpr float kHipHeight = 0.95f;       // the hip joints above the feet
inline constexpr float kHipSpread = 0.11f;       // each hip joint off the body's middle
inline constexpr float kKneeDrop = 0.46f;        // hip to knee
inline constexpr float kShinLength = 0.42f;      // knee to ankle
inline constexpr float kDeepestSink = -0.7f;     // a slide lowers the body no further
inline constexpr float kShoulderSpread = 0.28f;  // each shoulder joint off the body's middle
inline constexpr float kShoulderHeight = 0.55f;  // above the hips, along the body
inline constexpr float kUpperArmLength = 0.3f;
inline constexpr float kForearmLength = 0.27f;  // elbow to the tips of the fingers
inline constexpr float kHeadHeight = 0.74f;     // the head's centre above the hips, along the body
inline constexpr float kHeadTop = 0.86f;        // the top of the hair above the hips
}  // namespace figure_build

// The joints of a posed figure in the world. Each limb's frame sits at its joint with the limb
// running down its -y: a limb of length L ends at frame * (0, -L, 0). Index 0 is the left side, 1
// the right.
struct FigureFrames {
  glm::mat4 root{1.0f};   // at the feet: turned to the heading, then shifted, lifted and rolled
  glm::mat4 upper{1.0f};  // at the hips, leaning: the body, the head and the shoulders
  glm::mat4 thigh[2] = {glm::mat4(1.0f), glm::mat4(1.0f)};     // at the hip joints
  glm::mat4 shin[2] = {glm::mat4(1.0f), glm::mat4(1.0f)};      // at the knees
  glm::mat4 upperArm[2] = {glm::mat4(1.0f), glm::mat4(1.0f)};  // at the shoulders
  glm::mat4 forearm[2] = {glm::mat4(1.0f), glm::mat4(1.0f)};   // at the elbows, the hand at the far end

  // A point given in a frame, in the world.
  static Vector3 At(const glm::mat4& frame, const Vector3& local) {
    return Vector3(frame * glm::vec4(local, 1.0f));
  }
};

// How much of a figure's joints to work out: his trunk (root and upper) alone, with his arms, or all.
enum class FigureParts { Trunk, TrunkAndArms, Whole };

// The joints of a figure standing on the grass at `position` (its height is ignored), turned `yaw`
// radians from +z towards +x, in `pose`. Only the heading turns the figure; the pose leans, rolls,
// lifts and shifts his body. The frames of the parts not asked for are left as they start.
FigureFrames FramesOf(const FigurePose& pose, const Vector3& position, float yaw,
                      FigureParts parts = FigureParts::Whole);
// The heading of an object that faces `forward`, for FramesOf: radians from +z towards +x.
float YawOf(const Vector3& forward);

// The pose of the figure on this object, worked out once a frame after the clips have moved on,
// from the clip his animation player shows (blended from his last pose by game time, as
// PoseBlender blends) and where he stands. The renderer draws it and the figure's body follows it;
// it stays the same until the next frame's clips have moved. Every frame keeps only which clip
// shows, how far in and how far the blend has come; the angles and the joints are worked out from
// those when first asked for, the same whenever that is.
class PosedFigure final : public Behaviour {
 public:
  // Shown while no clip plays: "" stands at rest (a keeper is given his guard stance).
  std::string restClip;

  void LateUpdate() override;
  // Moves the pose on to this frame if nobody has yet (a body placed in an earlier LateUpdate).
  void Refresh();

  const FigurePose& pose() const;
  // The joints of this frame's pose where he stood when it was worked out: at least `parts` of
  // them; while a replay shows him elsewhere, the joints it shows.
  const FigureFrames& frames(FigureParts parts = FigureParts::Whole) const;

  // A replay shows him as he was: these joints are drawn (and handed out by frames) instead of his
  // own until ShowOwnPose. His own pose and its blend carry on underneath, untouched.
  void ShowInstead(const FigureFrames& frames) {
    instead_ = frames;
    showsInstead_ = true;
  }
  void ShowOwnPose() { showsInstead_ = false; }
  bool showsInstead() const { return showsInstead_; }

 private:
  // Where in its clip a frame's pose is.
  struct Moment {
    PoseShape shape = PoseShape::Rest;
    float time = 0.0f;   // the clip's normalised time shown
    float eased = 1.0f;  // how far the blend from `from_` has come, eased: 0 .. 1
  };
  FigurePose PoseAt(const Moment& moment) const {
    return Lerp(from_, PoseOf(moment.shape, moment.time), moment.eased);
  }

  const Animation* clips_ = nullptr;
  bool looked_ = false;                    // clips_ has been looked up
  const AnimationState* shown_ = nullptr;  // the clip shown at the last frame, none at rest
  std::string_view shownName_;             // its name (or restClip's), to tell a change of clip
  PoseShape shape_ = PoseShape::Rest;      // what that clip does
  bool started_ = false;                   // a frame has been worked out
  Moment now_{};
  float blend_ = 1.0f;  // 0 just changed clip .. 1 fully in the new one
  FigurePose from_{};   // the pose shown when the clip changed
  Vector3 position_{0.0f};
  Vector3 forward_{0.0f, 0.0f, 1.0f};
  int64_t frame_ = -1;  // the engine frame the pose is for
  mutable FigurePose pose_{};
  mutable bool poseDone_ = false;
  mutable FigureFrames frames_{};
  mutable int framesDone_ = -1;  // the most FigureParts worked out for this pose; -1 none
  FigureFrames instead_{};       // a replay's joints, shown while showsInstead_
  bool showsInstead_ = false;
};

}  // namespace tl
