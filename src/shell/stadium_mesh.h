// The stadium as triangles, built on the CPU from the sizes the scene declares: the grass and its
// markings, both goals, the advertising boards, the stands with their roofs, the crowd in them and
// the goal nets. No GL here: the renderer uploads the three meshes once, and tests read them.
#pragma once

#include "content/looks.h"
#include "shell/mesh_builder.h"

namespace tl {

struct StadiumMeshes {
  static constexpr int kGrassVertices = 6;  // the grass comes first, striped by the shader

  MeshBuilder ground;  // the grass, then everything standing on it (markings, goals, boards, stands)
  MeshBuilder crowd;   // a supporter a pair of quads, each keeping its sway phase and reach in uv
  MeshBuilder nets;    // cords from uv over the sides, back and top of each goal: see-through
};

// The grass is mown in stripes across the pitch, this many from one end line to the other.
inline constexpr int kGrassStripes = 14;

// The paint of the goal frames (posts, crossbars and the frame holding the net).
inline constexpr Vector4 kGoalFrameColor{1.0f, 1.0f, 1.0f, 1.0f};

StadiumMeshes BuildStadiumMeshes(const StadiumSizes& sizes);

}  // namespace tl
