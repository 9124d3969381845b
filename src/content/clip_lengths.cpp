#include "content/clip_lengths.h"

#include <cstring>

#include "match/scene_contract.h"

namespace tl {

namespace {
using namespace contract::clips;

// The goal kick's run-up: the keeper starts 3 units behind the ball and runs at 2.2 units/s until
// the clip is half way, so a 2.7 s clip brings his foot to the ball (1.35 s × 2.2 ≈ 3 units) just
// as the kick comes.
constexpr float kSetPieceKick = 2.7f;  // seconds

const std::vector<ClipLength> kClips = {
    // Outfield players of both teams.
    {kIdle, 1.6f, WrapMode::Loop, FigureKind::Outfield},
    {kRun, 0.7f, WrapMode::Loop, FigureKind::Outfield},
    {kPass, 0.6f, WrapMode::Once, FigureKind::Outfield},
    {kShot, 0.8f, WrapMode::Once, FigureKind::Outfield},
    {kTackle, 0.9f, WrapMode::Once, FigureKind::Outfield},
    {kCornerKick, kSetPieceKick, WrapMode::Once, FigureKind::Outfield},
    {kThrowIn, 1.2f, WrapMode::Once, FigureKind::Outfield},
    // The computer's defenders.
    {kBackPedal, 0.8f, WrapMode::Loop, FigureKind::Defender},
    // Goalkeepers (the idle, the run and the kick too, from the outfield rows).
    {kLowDiveLeft, 1.1f, WrapMode::Once, FigureKind::Goalkeeper},
    {kHighDiveLeft, 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {kLowDiveRight, 1.1f, WrapMode::Once, FigureKind::Goalkeeper},
    {kHighDiveRight, 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {kFrontalSave, 1.0f, WrapMode::Once, FigureKind::Goalkeeper},
    {kPickUp, 1.2f, WrapMode::Once, FigureKind::Goalkeeper},
    {kGuardLeft, 0.6f, WrapMode::Once, FigureKind::Goalkeeper},
    {kGuardRight, 0.6f, WrapMode::Once, FigureKind::Goalkeeper},
    {kGuardStance, 1.4f, WrapMode::Loop, FigureKind::Goalkeeper},
    // The goal celebration: a run with the arms up, then two poses queued after it; together they
    // fill the 2.5 s the celebration camera is on.
    {kCelebrationRun, 1.4f, WrapMode::Once, FigureKind::Celebration},
    {kCelebrationPose, 0.6f, WrapMode::Once, FigureKind::Celebration},
    {kCelebrationPoseAgain, 0.8f, WrapMode::Once, FigureKind::Celebration},
    // Supporters: each clip ends, and the next one is drawn at random.
    {kCrowdIdle, 2.0f, WrapMode::Once, FigureKind::Crowd},
    {kApplause, 1.6f, WrapMode::Once, FigureKind::Crowd},
    {kApplause2, 1.8f, WrapMode::Once, FigureKind::Crowd},
    {kCrowdCelebration, 2.2f, WrapMode::Once, FigureKind::Crowd},
    {kCrowdCelebration2, 2.0f, WrapMode::Once, FigureKind::Crowd},
    {kCrowdCelebration3, 2.4f, WrapMode::Once, FigureKind::Crowd},
};

bool Needs(FigureKind figure, const ClipLength& clip) {
  switch (figure) {
    case FigureKind::Outfield:
      return clip.kind == FigureKind::Outfield;
    case FigureKind::Defender:
      return clip.kind == FigureKind::Outfield || clip.kind == FigureKind::Defender;
    case FigureKind::Goalkeeper:
      return clip.kind == FigureKind::Goalkeeper || std::strcmp(clip.name, kIdle) == 0 ||
             std::strcmp(clip.name, kRun) == 0 || std::strcmp(clip.name, kCornerKick) == 0;
    case FigureKind::Celebration:
      return clip.kind == FigureKind::Celebration;
    case FigureKind::Crowd:
      return clip.kind == FigureKind::Crowd;
  }
  return false;
}
}  // namespace

const std::vector<ClipLength>& ClipLengths() {
  return kClips;
}

float ClipSeconds(const char* name) {
  for (const ClipLength& clip : kClips)
    if (std::strcmp(clip.name, name) == 0) return clip.seconds;
  return 0.0f;
}

void AddClips(Animation& animation, FigureKind kind) {
  for (const ClipLength& clip : kClips)
    if (Needs(kind, clip)) animation.AddClip(clip.name, clip.seconds, clip.wrap);
}

}  // namespace tl
