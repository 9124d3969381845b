#include "match/computer_play.h"

namespace tl {

namespace {
// Easy: slower to turn and to press, a shorter tackle, a keeper who reaches less and softer shots.
// Hard: the other way, with shots placed inside a post instead of at the keeper in the middle.
constexpr ComputerPlay kEasy{
    .turnInterval = 0.45f,
    .tackleCooldown = 6.5f,
    .pressFactor = 0.6f,
    .restFactor = 1.5f,
    .shadowFactor = 1.5f,
    .tackleRange = 0.35f,
    .shotAimOffset = 0.0f,
    .shotPowerFactor = 0.7f,
    .keeperShotDistance = 3.0f,
    .keeperCatchReach = 1.2f,
    .keeperDiveSpeed = 1.0f,
};
constexpr ComputerPlay kNormal{};
constexpr ComputerPlay kHard{
    .turnInterval = 0.1f,
    .tackleCooldown = 3.0f,
    .pressFactor = 1.75f,
    .restFactor = 0.4f,
    .shadowFactor = 0.4f,
    .tackleRange = 1.0f,
    .shotAimOffset = 2.6f,
    .shotPowerFactor = 2.0f,
    .keeperShotDistance = 8.0f,
    .keeperCatchReach = 3.5f,
    .keeperDiveSpeed = 4.0f,
};
}  // namespace

const ComputerPlay& ComputerPlayFor(Difficulty level) {
  switch (level) {
    case Difficulty::Easy:
      return kEasy;
    case Difficulty::Hard:
      return kHard;
    case Difficulty::Normal:
      break;
  }
  return kNormal;
}

const ComputerPlay& CurrentComputerPlay() {
  return ComputerPlayFor(GameOptions::current().difficulty);
}

}  // namespace tl
