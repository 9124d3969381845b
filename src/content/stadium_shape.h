// The stadium's solid shape round the pitch: the stands' steps and the walls of their roofs, as
// boxes, and the open space inside them. One description, from the sizes the scene declares: the
// renderer builds the stands from these boxes and the cameras of the match keep clear of them.
#pragma once

#include <vector>

#include "content/looks.h"
#include "platform/camera.h"
#include "platform/physics.h"

namespace tl {

// The stands' sizes (units).
inline constexpr float kStandGap = 3.0f;  // from the boards to the first step
inline constexpr float kStandRowDepth = 0.85f;
inline constexpr float kStandRowRise = 0.5f;
inline constexpr float kRoofWallHeight = 3.0f;  // the roof's wall over the back of the top step
inline constexpr float kRoofWallThickness = 0.6f;
inline constexpr float kOpenSkyHeight = 60.0f;  // units: the open space reaches this high over the grass

// One solid block of a stand: a step (a row of the stand, from the grass up to its seats) or the
// roof's wall behind the top step.
struct StandBlock {
  Bounds box;
  int row = 0;        // 0 for the front step; standRows for a roof wall
  bool roof = false;  // the roof's wall
};

// Where the stands begin: their first step behind the boards, on each axis.
float StandsStartX(const StadiumSizes& sizes);
float StandsStartZ(const StadiumSizes& sizes);

// Every step of all four stands, row by row, then the four roof walls.
std::vector<StandBlock> StandBlocks(const StadiumSizes& sizes);
// The space inside the roof walls, from the grass to the open sky.
Bounds StadiumOpenSpace(const StadiumSizes& sizes);
// What the match's cameras keep to: the open space, and every stand block as a solid.
CameraRoom StadiumCameraRoom(const StadiumSizes& sizes);

}  // namespace tl
