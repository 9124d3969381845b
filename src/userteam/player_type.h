// The role of each of the user's outfield players, set in the scene. It picks the side of the pitch
// a support run heads for (left roles on +z) and how far from the ball it stays (Player::MoveForward).
#pragma once

namespace tl {

enum class PlayerType {
  AttackerLeft = 0,
  AttackerRight = 1,
  DefenderLeft = 2,
  DefenderRight = 3,
  MidFielderLeft = 4,
  MidFielderRight = 5,
};

}  // namespace tl
