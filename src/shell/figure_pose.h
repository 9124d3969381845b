// How a player figure stands, from the clip his animation player shows and how far into it he is:
// joint angles of a simple articulated figure (hips, knees, shoulders, elbows, a lean and a roll of
// the whole body), and the blend that carries one pose into the next when the clip changes, so a
// figure never pops. No GL here: the renderer turns a pose into drawn limbs, and tests read it.
#pragma once

#include <string_view>

namespace tl {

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

// The pose of `clip` at `normalizedTime` (which may exceed 1 for a looping clip). An unknown clip
// or none ("") stands at rest.
FigurePose PoseFor(std::string_view clip, float normalizedTime);

// Carries a figure from its last shown pose into the pose of a new clip over kBlendSeconds.
class PoseBlender {
 public:
  static constexpr float kBlendSeconds = 0.18f;  // seconds of real time

  // The pose to draw this frame; `dt` is real seconds since the last call.
  FigurePose Next(std::string_view clip, float normalizedTime, float dt);

 private:
  char clip_[48] = {};
  FigurePose from_{};
  FigurePose last_{};
  float blend_ = 1.0f;  // 0 just changed clip .. 1 fully in the new one
};

}  // namespace tl
