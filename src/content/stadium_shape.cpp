/*
 * Turns the sizes the scene declares into boxes for the stands and roof walls, and into the space
 * and solids the cameras keep to. Both uses go through StandBlocks, so what is drawn and what
 * stops a camera agree. The stadium is centred on the origin, with its ends along x and its long
 * stands along z.
 */
#include "content/stadium_shape.h"

#include <cmath>

namespace tl {

namespace {
Bounds Box(const Vector3& centre, const Vector3& size) {
  return Bounds{centre - size * 0.5f, centre + size * 0.5f};
}

float StandsDepth(const StadiumSizes& s) {
  return static_cast<float>(s.standRows) * kStandRowDepth;
}
}  // namespace

float StandsStartX(const StadiumSizes& s) {
  return s.boardsHalfLength + kStandGap;
}

float StandsStartZ(const StadiumSizes& s) {
  return s.boardsHalfWidth + kStandGap;
}

std::vector<StandBlock> StandBlocks(const StadiumSizes& s) {
  std::vector<StandBlock> blocks;
  const float sx = StandsStartX(s), sz = StandsStartZ(s);
  // The long stands' steps run over the corners; the ends' steps fit between them.
  for (int row = 0; row < s.standRows; ++row) {
    const float out = static_cast<float>(row) * kStandRowDepth;
    // Each step is solid from the grass up, so row 1 is 1.0 high and centred at 0.5.
    const float top = static_cast<float>(row + 1) * kStandRowRise;
    const float lenX = (sx + out) * 2.0f + kStandRowDepth * 2.0f, lenZ = (sz + out) * 2.0f;
    for (const float side : {-1.0f, 1.0f}) {
      blocks.push_back(
          {Box({0, top / 2, side * (sz + out + kStandRowDepth / 2)}, {lenX, top, kStandRowDepth}), row,
           false});
      blocks.push_back(
          {Box({side * (sx + out + kStandRowDepth / 2), top / 2, 0}, {kStandRowDepth, top, lenZ}), row,
           false});
    }
  }
  // The inner faces of the walls touch the back of the top step, which is also where
  // StadiumOpenSpace ends.
  const float out = StandsDepth(s), t = kRoofWallThickness;
  const float y = static_cast<float>(s.standRows) * kStandRowRise + kRoofWallHeight / 2;
  for (const float side : {-1.0f, 1.0f}) {
    blocks.push_back({Box({0, y, side * (sz + out + t / 2)}, {(sx + out) * 2 + 2 * t, kRoofWallHeight, t}),
                      s.standRows, true});
    blocks.push_back(
        {Box({side * (sx + out + t / 2), y, 0}, {t, kRoofWallHeight, (sz + out) * 2}), s.standRows, true});
  }
  return blocks;
}

Bounds StadiumOpenSpace(const StadiumSizes& s) {
  const float x = StandsStartX(s) + StandsDepth(s), z = StandsStartZ(s) + StandsDepth(s);
  return Bounds{{-x, 0.0f, -z}, {x, kOpenSkyHeight, z}};
}

CameraRoom StadiumCameraRoom(const StadiumSizes& s) {
  CameraRoom room;
  room.open = StadiumOpenSpace(s);
  // Each stand's steps and roof wall side by side, as one run: a camera's line of sight meets at
  // most the stand behind it, and passes the other three by at once.
  const std::vector<StandBlock> blocks = StandBlocks(s);
  // Each block is centred on one axis, so the larger coordinate names its stand: 0 and 1 are -z
  // and +z, 2 and 3 are -x and +x.
  const auto sideOf = [](const Bounds& box) {
    const Vector3 c = box.center();
    return std::fabs(c.z) >= std::fabs(c.x) ? (c.z < 0.0f ? 0 : 1) : (c.x < 0.0f ? 2 : 3);
  };
  // StandBlocks mixes the stands row by row, while a run is a range of neighbouring solids, hence
  // one pass per stand.
  for (int side = 0; side < 4; ++side) {
    const size_t first = room.solids.size();
    for (const StandBlock& block : blocks)
      if (sideOf(block.box) == side) room.solids.push_back(block.box);
    room.AddRun(first, room.solids.size());
  }
  return room;
}

}  // namespace tl
