// The stadium as triangles, built on the CPU from the sizes the scene declares: the grass and its
// markings, both goals, the advertising boards, the stands with their roofs, the crowd in them and
// the goal nets. No GL here: the renderer uploads the meshes once, and tests read them. The crowd
// is one supporter's triangles and where each supporter sits: the renderer draws him once a seat.
#pragma once

#include <vector>

#include "content/looks.h"
#include "shell/mesh_builder.h"

namespace tl {

// A supporter in his seat, as the renderer hands him to the GPU.
struct Supporter {
  float seat[3];   // where he sits, the middle of his feet
  float place[4];  // the way along his row (x and z of a unit vector), his sway's phase (of a turn) and reach
  float shirt[4];  // colour
};

// One supporter in his seat facing +z with his row along +x: a shirt of the colour each has (its
// vertices marked with uv.x 1) and a head.
MeshBuilder BuildSupporter();
// The corners of `supporter`'s triangles where `who` sits, turned to face the pitch from his row.
std::vector<Vector3> SupporterPoints(const MeshBuilder& supporter, const Supporter& who);
// Whether the supporter at `index` of a crowd is drawn when `percent` of the crowd is: spread evenly.
bool DrawnAt(int index, int percent);

struct StadiumMeshes {
  static constexpr int kGrassVertices = 6;  // the grass comes first, striped by the shader

  MeshBuilder ground;     // the grass, then everything standing on it (markings, goals, boards, stands)
  MeshBuilder supporter;  // a pair of quads, facing +z across x (BuildSupporter)
  std::vector<Supporter> crowd;  // one a seat taken
  MeshBuilder nets;              // cords from uv over the sides, back and top of each goal: see-through
};

// The grass is mown in stripes across the pitch, this many from one end line to the other.
inline constexpr int kGrassStripes = 14;

// The paint of the goal frames (posts, crossbars and the frame holding the net).
inline constexpr Vector4 kGoalFrameColor{1.0f, 1.0f, 1.0f, 1.0f};

StadiumMeshes BuildStadiumMeshes(const StadiumSizes& sizes);

// How the game has bent a goal's net: its net, a grid over the back of the goal, point by point as
// it hangs and how far each point has moved, in world space, row by row from the bottom.
struct NetBend {
  int columns = 0;             // cells across the grid (columns + 1 points a row)
  int rows = 0;                // cells up it
  std::vector<Vector3> rest;   // (columns + 1) * (rows + 1) points
  std::vector<Vector3> shift;  // how far each has moved from there
  // The shift at a world point, read between the four nearest points of the grid where the point
  // lies over it, from its nearest edge beyond; none for a grid with no cells.
  Vector3 At(const Vector3& world) const;
  bool bent() const;
};

// The goals' nets, hanging, or bent as the game has bent them (`bends[0]` the goal at -x, `bends[1]`
// the one at +x; nullptr hangs): the back follows the game's net, the sides and the top follow their
// back edge and fade to the frame at the goal line, where they are fixed.
MeshBuilder BuildNets(const StadiumSizes& sizes, const NetBend* const bends[2]);

}  // namespace tl
