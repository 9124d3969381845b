/*
 * Turns a clip's name and the time into it into joint angles, and the angles into world matrices.
 * ShapeOf maps the name to a PoseShape, PoseOf runs the formula for that shape, and FramesOf
 * chains the joints from the feet outwards. PosedFigure does this for an object: Refresh takes
 * effect once per engine frame and records the moment, the blend and the place, while pose and
 * frames work out the rest on demand and keep it until the next frame's Refresh. PoseBlender
 * offers the same blending to callers that pass in the clip and dt themselves.
 */
#include "content/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/scene_contract.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/maths.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tl {

namespace {

float Fraction(float t) {
  return t - std::floor(t);
}
// 0 → 1 → 0 over t in 0..1: the swing of a kick or a throw.
float Arc(float t) {
  return std::sin(std::clamp(t, 0.0f, 1.0f) * kPi);
}
// Smooth 0 → 1 over [a, b].
float Ramp(float t, float a, float b) {
  // a has to be below b, as the span is a divisor. The curve is flat at both ends, so a rising
  // Ramp times (1 - a later Ramp) joins without a kink: over [0, 0.35], t = 0.175 gives 0.5.
  const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}
bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

FigurePose Rest(float t) {
  FigurePose p;
  const float breathe = std::sin(Fraction(t) * (2.0f * kPi));
  p.shoulderLeft = p.shoulderRight = 4.0f;
  p.armSpreadLeft = p.armSpreadRight = 8.0f + breathe;
  p.elbowLeft = p.elbowRight = 12.0f;
  p.kneeLeft = p.kneeRight = 4.0f;
  return p;
}

// A running stride; `backwards` runs the cycle the other way (a defender's steps back).
FigurePose Run(float t, bool backwards) {
  FigurePose p;
  // Negating the phase flips the sine and leaves the cosine: hips and arms swap sides while the
  // knee bends and the lift keep their timing.
  const float phase = Fraction(t) * (2.0f * kPi) * (backwards ? -1.0f : 1.0f);
  const float s = std::sin(phase);
  p.hipLeft = 38.0f * s;
  p.hipRight = -38.0f * s;
  p.kneeLeft = 20.0f + 45.0f * std::max(0.0f, -std::cos(phase));
  p.kneeRight = 20.0f + 45.0f * std::max(0.0f, std::cos(phase));
  p.shoulderLeft = -32.0f * s;
  p.shoulderRight = 32.0f * s;
  p.elbowLeft = p.elbowRight = 75.0f;
  p.armSpreadLeft = p.armSpreadRight = 8.0f;
  p.lean = backwards ? -6.0f : 10.0f;
  p.lift = 0.04f * std::fabs(std::cos(phase));
  return p;
}

// A kick with the right foot: wind-up back, strike through, follow-through. `power` 1 is a shot.
FigurePose Kick(float t, float power) {
  FigurePose p = Rest(0.0f);
  // The wind-up is full at t = 0.35 and gone at 0.55; the strike grows from 0.35, holds from 0.6
  // to 0.8 and fades by 1. For a shot the right hip goes from -45 to 70 degrees, for a pass at
  // power 0.6 from -27 to 42. The overlap from 0.35 to 0.55 keeps the leg from stopping between
  // the two.
  const float back = Ramp(t, 0.0f, 0.35f) * (1.0f - Ramp(t, 0.35f, 0.55f));
  const float through = Ramp(t, 0.35f, 0.6f) * (1.0f - Ramp(t, 0.8f, 1.0f));
  p.hipRight = -45.0f * power * back + 70.0f * power * through;
  p.kneeRight = 80.0f * back + 10.0f * through;
  p.hipLeft = -8.0f * through;
  p.kneeLeft = 12.0f;
  p.shoulderLeft = 35.0f * through - 10.0f * back;
  p.shoulderRight = -30.0f * through;
  p.armSpreadLeft = p.armSpreadRight = 25.0f;
  p.lean = -8.0f * through * power + 6.0f * back;
  return p;
}

// A sliding tackle: down on the ground, the right leg out in front.
FigurePose Slide(float t) {
  FigurePose p;
  const float down = Ramp(t, 0.0f, 0.25f) * (1.0f - Ramp(t, 0.8f, 1.0f));
  p.hipRight = 85.0f * down;
  p.kneeRight = 5.0f;
  p.hipLeft = 60.0f * down;
  p.kneeLeft = 70.0f * down;
  p.lean = -55.0f * down;
  p.lift = -0.55f * down;
  p.shoulderLeft = -30.0f * down;
  p.shoulderRight = -20.0f * down;
  p.armSpreadLeft = p.armSpreadRight = 35.0f * down;
  return p;
}

// Both hands over the head with the ball, the throw on the way forward.
FigurePose Throw(float t) {
  FigurePose p = Rest(0.0f);
  const float over = 1.0f - 0.6f * Ramp(t, 0.55f, 0.9f);
  p.shoulderLeft = p.shoulderRight = 175.0f * over;
  p.elbowLeft = p.elbowRight = 60.0f * (1.0f - Ramp(t, 0.45f, 0.7f));
  p.armSpreadLeft = p.armSpreadRight = 4.0f;
  p.lean = -12.0f + 24.0f * Ramp(t, 0.5f, 0.8f);
  p.hipLeft = 12.0f;
  p.kneeLeft = 10.0f;
  return p;
}

// A keeper's dive: `side` +1 to his right, -1 to his left; `high` reaches up, else along the grass.
FigurePose Dive(float t, float side, bool high) {
  FigurePose p;
  const float out = Ramp(t, 0.0f, 0.35f);
  p.roll = side * 80.0f * out;
  p.shift = side * 1.2f * out;
  // The rise peaks at t = 0.3125 and is over at 0.625, while roll and shift stay at their full 80
  // degrees and 1.2 units from 0.35 on: he lands and remains lying.
  p.lift = (high ? 0.6f : 0.05f) * Arc(std::min(1.0f, t * 1.6f));
  p.shoulderLeft = p.shoulderRight = 170.0f * out;
  p.armSpreadLeft = p.armSpreadRight = 10.0f;
  p.hipLeft = 10.0f;
  p.hipRight = -10.0f;
  p.kneeLeft = p.kneeRight = 15.0f;
  return p;
}

// The keeper's ready stance: knees bent, hands out in front.
FigurePose Guard(float t, float shuffle) {
  FigurePose p;
  const float s = std::sin(Fraction(t) * (2.0f * kPi));
  p.kneeLeft = p.kneeRight = 35.0f;
  p.hipLeft = p.hipRight = 18.0f;
  p.lean = 14.0f;
  p.lift = -0.1f;
  p.shoulderLeft = p.shoulderRight = 55.0f;
  p.elbowLeft = p.elbowRight = 35.0f;
  p.armSpreadLeft = p.armSpreadRight = 22.0f;
  // A full sine sways to both sides and ends where it began; `shuffle` sets which side comes
  // first, and 0 keeps him in place.
  p.shift = shuffle * 0.15f * s;
  return p;
}

FigurePose Save(float t) {
  FigurePose p = Guard(0.0f, 0.0f);
  // 0 at both ends, so the save starts and finishes in the guard stance; half way the knees are at
  // 95 degrees and the lift is -0.55.
  const float down = Arc(t);
  p.kneeLeft = p.kneeRight = 35.0f + 60.0f * down;
  p.lift = -0.1f - 0.45f * down;
  p.lean = 14.0f + 30.0f * down;
  p.shoulderLeft = p.shoulderRight = 55.0f + 20.0f * down;
  return p;
}

FigurePose PickUp(float t) {
  // Held at the save's lowest point from t = 0.5, so the blend to the guard below is the only
  // thing that raises him.
  FigurePose p = Save(std::min(t, 0.5f));
  const float up = Ramp(t, 0.5f, 1.0f);
  return Lerp(p, Guard(0.0f, 0.0f), up);
}

// Arms up and a little jump: a goal celebrated.
FigurePose Cheer(float t, float jump) {
  FigurePose p = Rest(0.0f);
  const float phase = Fraction(t * 2.0f);
  p.shoulderLeft = p.shoulderRight = 165.0f;
  p.armSpreadLeft = p.armSpreadRight = 30.0f + 15.0f * std::sin(phase * (2.0f * kPi));
  p.elbowLeft = p.elbowRight = 15.0f;
  p.lift = jump * Arc(phase);
  p.kneeLeft = p.kneeRight = 25.0f * Arc(phase);
  return p;
}

FigurePose Clap(float t) {
  FigurePose p = Rest(0.0f);
  const float c = std::sin(Fraction(t * 3.0f) * (2.0f * kPi));
  p.shoulderLeft = p.shoulderRight = 70.0f;
  p.elbowLeft = p.elbowRight = 70.0f;
  p.armSpreadLeft = p.armSpreadRight = 10.0f + 12.0f * c;
  return p;
}

}  // namespace

FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t) {
  const auto l = [t](float x, float y) { return x + (y - x) * t; };
  // A field left out here would stay at its default in every blended pose, so each new member of
  // FigurePose needs its line. t is not clamped; the callers here pass 0..1.
  FigurePose p;
  p.hipLeft = l(a.hipLeft, b.hipLeft);
  p.hipRight = l(a.hipRight, b.hipRight);
  p.kneeLeft = l(a.kneeLeft, b.kneeLeft);
  p.kneeRight = l(a.kneeRight, b.kneeRight);
  p.shoulderLeft = l(a.shoulderLeft, b.shoulderLeft);
  p.shoulderRight = l(a.shoulderRight, b.shoulderRight);
  p.elbowLeft = l(a.elbowLeft, b.elbowLeft);
  p.elbowRight = l(a.elbowRight, b.elbowRight);
  p.armSpreadLeft = l(a.armSpreadLeft, b.armSpreadLeft);
  p.armSpreadRight = l(a.armSpreadRight, b.armSpreadRight);
  p.lean = l(a.lean, b.lean);
  p.roll = l(a.roll, b.roll);
  p.lift = l(a.lift, b.lift);
  p.shift = l(a.shift, b.shift);
  return p;
}

PoseShape ShapeOf(std::string_view clip) {
  using namespace contract::clips;
  // Outfield players.
  if (clip == kRun) return PoseShape::Run;
  if (clip == kBackPedal) return PoseShape::BackPedal;
  if (clip == kPass || clip == kCornerKick) return PoseShape::Pass;
  if (clip == kShot) return PoseShape::Shot;
  if (clip == kTackle) return PoseShape::Slide;
  if (clip == kThrowIn) return PoseShape::Throw;
  // Goalkeepers.
  if (clip == kLowDiveLeft) return PoseShape::LowDiveLeft;
  if (clip == kHighDiveLeft) return PoseShape::HighDiveLeft;
  if (clip == kLowDiveRight) return PoseShape::LowDiveRight;
  if (clip == kHighDiveRight) return PoseShape::HighDiveRight;
  if (clip == kFrontalSave) return PoseShape::Save;
  if (clip == kPickUp) return PoseShape::PickUp;
  if (clip == kGuardLeft) return PoseShape::GuardLeft;
  if (clip == kGuardRight) return PoseShape::GuardRight;
  if (clip == kGuardStance) return PoseShape::Guard;
  // The goal celebration and the supporters.
  if (clip == kCrowdCelebration || clip == kCrowdCelebration2 || clip == kCrowdCelebration3)
    return PoseShape::Cheer;
  if (clip == kCelebrationRun) return PoseShape::CelebrationRun;
  if (clip == kCelebrationPose || clip == kCelebrationPoseAgain) return PoseShape::CelebrationPose;
  if (clip == kApplause || clip == kApplause2) return PoseShape::Clap;
  if (StartsWith(clip, "warmup")) return PoseShape::WarmUp;
  return PoseShape::Rest;
}

FigurePose PoseOf(PoseShape shape, float t) {
  // Shapes that use this hold their last pose when the time runs past 1; the cyclic ones take t as
  // it is and wrap it themselves.
  const float once = std::min(t, 1.0f);
  switch (shape) {
    case PoseShape::Run:
      return Run(t, false);
    case PoseShape::BackPedal:
      return Run(t, true);
    case PoseShape::Pass:
      // The cap holds the end of the kick: without it a time of 1.3 would wrap to 0.3 and show the
      // wind-up again.
      return Kick(Fraction(std::min(t, 0.999f)), 0.6f);
    case PoseShape::Shot:
      return Kick(Fraction(std::min(t, 0.999f)), 1.0f);
    case PoseShape::Slide:
      return Slide(once);
    case PoseShape::Throw:
      return Throw(once);
    case PoseShape::LowDiveLeft:
      return Dive(once, -1.0f, false);
    case PoseShape::HighDiveLeft:
      return Dive(once, -1.0f, true);
    case PoseShape::LowDiveRight:
      return Dive(once, 1.0f, false);
    case PoseShape::HighDiveRight:
      return Dive(once, 1.0f, true);
    case PoseShape::Save:
      return Save(once);
    case PoseShape::PickUp:
      return PickUp(once);
    case PoseShape::GuardLeft:
      return Guard(t, -1.0f);
    case PoseShape::GuardRight:
      return Guard(t, 1.0f);
    case PoseShape::Guard:
      return Guard(t, 0.0f);
    case PoseShape::Cheer:
      return Cheer(t, 0.35f);
    case PoseShape::CelebrationRun: {
      FigurePose run = Run(t, false);
      run.shoulderLeft = run.shoulderRight = 150.0f;
      run.armSpreadLeft = run.armSpreadRight = 40.0f;
      return run;
    }
    case PoseShape::CelebrationPose:
      return Cheer(t, 0.15f);
    case PoseShape::Clap:
      return Clap(t);
    case PoseShape::WarmUp:
      return Cheer(t * 0.5f, 0.05f);
    case PoseShape::Rest:
      break;
  }
  return Rest(t);
}

FigurePose PoseFor(std::string_view clip, float t) {
  return PoseOf(ShapeOf(clip), t);
}

FigurePose PoseBlender::Next(std::string_view clip, float normalizedTime, float dt) {
  return Next(clip, PoseFor(clip, normalizedTime), dt);
}

FigurePose PoseBlender::Next(std::string_view clip, const FigurePose& target, float dt) {
  if (clip != std::string_view(clip_)) {
    // The name is copied, so the caller's string may go away. It has to fit in 47 characters to
    // match the stored copy at the next call.
    const size_t n = std::min(clip.size(), sizeof(clip_) - 1);
    std::memcpy(clip_, clip.data(), n);
    clip_[n] = '\0';
    from_ = last_;
    blend_ = 0.0f;
  }
  blend_ = std::min(1.0f, blend_ + dt / kBlendSeconds);
  const float eased = blend_ * blend_ * (3.0f - 2.0f * blend_);
  last_ = Lerp(from_, target, eased);
  return last_;
}

namespace {

// The frames are made by moving a frame on along its own axes and turning it about them, a column
// or two at a time: m * translate(v) and m * rotate(angle, axis) for the three axes.
glm::mat4 Moved(glm::mat4 m, const Vector3& v) {
  m[3] += m[0] * v.x + m[1] * v.y + m[2] * v.z;
  return m;
}
glm::mat4 TurnedAboutX(glm::mat4 m, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const glm::vec4 y = m[1], z = m[2];
  m[1] = y * c + z * s;
  m[2] = z * c - y * s;
  return m;
}
glm::mat4 TurnedAboutY(glm::mat4 m, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const glm::vec4 x = m[0], z = m[2];
  m[0] = x * c - z * s;
  m[2] = x * s + z * c;
  return m;
}
glm::mat4 TurnedAboutZ(glm::mat4 m, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const glm::vec4 x = m[0], y = m[1];
  m[0] = x * c + y * s;
  m[1] = y * c - x * s;
  return m;
}
// Swings a limb hanging along -y forward (towards +z) by `degrees`.
glm::mat4 Swung(const glm::mat4& m, float degrees) {
  return TurnedAboutX(m, -degrees * kDegToRad);
}
// Raises a limb hanging along -y out towards +x by `degrees`.
glm::mat4 Spread(const glm::mat4& m, float degrees) {
  return TurnedAboutZ(m, degrees * kDegToRad);
}

}  // namespace

FigureFrames FramesOf(const FigurePose& pose, const Vector3& position, float yaw, FigureParts parts) {
  using namespace figure_build;
  FigureFrames f;
  f.root = TurnedAboutY(Moved(glm::mat4(1.0f), {position.x, 0.0f, position.z}), yaw);
  // The heading is applied first, so the shift runs along the figure's own right, and the roll
  // last, so he tips about his shifted feet rather than the spot he stands on. The minus makes a
  // positive roll tip his head towards his right, +x in his own frame.
  f.root = TurnedAboutZ(Moved(f.root, {pose.shift, std::max(pose.lift, kDeepestSink), 0.0f}),
                        -pose.roll * kDegToRad);
  f.upper = TurnedAboutX(Moved(f.root, {0.0f, kHipHeight, 0.0f}), pose.lean * kDegToRad);
  if (parts == FigureParts::Trunk) return f;
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const bool left = i == 0;
    // The left spread is negated because a positive one goes towards +x, which on that side is
    // into the body. The knee gets a minus further down because it folds back where an elbow folds
    // forward.
    f.upperArm[i] = Swung(Spread(Moved(f.upper, {kShoulderSpread * side, kShoulderHeight, 0.0f}),
                                 left ? -pose.armSpreadLeft : pose.armSpreadRight),
                          left ? pose.shoulderLeft : pose.shoulderRight);
    f.forearm[i] =
        Swung(Moved(f.upperArm[i], {0.0f, -kUpperArmLength, 0.0f}), left ? pose.elbowLeft : pose.elbowRight);
    if (parts == FigureParts::TrunkAndArms) continue;
    // The thighs hang from root, not upper, so a lean tilts the trunk and arms and leaves the legs
    // alone; a slide can lie back 55 degrees with a leg out in front.
    f.thigh[i] =
        Swung(Moved(f.root, {kHipSpread * side, kHipHeight, 0.0f}), left ? pose.hipLeft : pose.hipRight);
    f.shin[i] = Swung(Moved(f.thigh[i], {0.0f, -kKneeDrop, 0.0f}), -(left ? pose.kneeLeft : pose.kneeRight));
  }
  return f;
}

float YawOf(const Vector3& forward) {
  // x comes first because the angle is measured from +z: (1, 0, 0) gives a quarter turn, (0, 0, 1)
  // gives 0.
  return std::atan2(forward.x, forward.z);
}

void PosedFigure::LateUpdate() {
  Refresh();
}

void PosedFigure::Refresh() {
  const int64_t now = time().frameCount;
  // FigureBody may call this before the figure's own LateUpdate does; a second pass in the same
  // frame would add deltaTime to the blend twice.
  if (frame_ == now) return;
  frame_ = now;
  if (!looked_) {
    clips_ = gameObject().GetComponent<Animation>();
    // A view of restClip, not a copy: restClip needs its final value before the first Refresh.
    shownName_ = restClip;
    shape_ = ShapeOf(restClip);
    looked_ = true;
  }
  const AnimationState* shown = clips_ != nullptr ? clips_->CurrentState() : nullptr;
  if (shown != shown_ || !started_) {
    shown_ = shown;
    const std::string_view name =
        shown != nullptr ? std::string_view(shown->name()) : std::string_view(restClip);
    if (name != shownName_ || !started_) {
      // A new clip: the blend starts from the pose shown until now (none before the first frame).
      from_ = started_ ? PoseAt(now_) : FigurePose{};
      // A first frame that shows the rest clip starts fully in it; a first frame with another clip
      // blends in from an all-zero pose.
      blend_ = name == shownName_ && !started_ ? 1.0f : 0.0f;
      shownName_ = name;
      shape_ = ShapeOf(name);
    }
  }
  started_ = true;
  blend_ = std::min(1.0f, blend_ + time().deltaTime / PoseBlender::kBlendSeconds);
  now_ = {shape_, shown != nullptr ? Animation::ShownTime(*shown) : 0.0f,
          blend_ * blend_ * (3.0f - 2.0f * blend_)};
  // Place and heading are recorded now, so frames gives the same joints whether it is asked before
  // or after the figure moves later in the frame.
  position_ = transform().position();
  forward_ = transform().forward();
  poseDone_ = false;
  framesDone_ = -1;
}

const FigurePose& PosedFigure::pose() const {
  if (!poseDone_) {
    pose_ = PoseAt(now_);
    poseDone_ = true;
  }
  return pose_;
}

const FigureFrames& PosedFigure::frames(FigureParts parts) const {
  if (showsInstead_) return instead_;
  // Relies on the order Trunk, TrunkAndArms, Whole: a request is served from the cache if at least
  // as much was worked out already. After Trunk, a call for Whole starts over; a later one for
  // TrunkAndArms finds its joints ready.
  if (framesDone_ < static_cast<int>(parts)) {
    frames_ = FramesOf(pose(), position_, YawOf(forward_), parts);
    framesDone_ = static_cast<int>(parts);
  }
  return frames_;
}

}  // namespace tl
