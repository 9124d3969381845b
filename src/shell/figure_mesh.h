// The figures, the ball and the marker as triangles, built again every frame from where each
// stands and how it is posed: a player is boxes and a sphere hung on the joints of his pose, the
// ball a panelled sphere with a soft patch under it, the marker a ring on the grass. No GL here.
#pragma once

#include "content/figure_pose.h"
#include "platform/maths.h"
#include "shell/mesh_builder.h"

namespace tl {

// The colours a figure wears.
struct KitColors {
  Vector4 shirt;
  Vector4 shorts;
  Vector4 socks;
};

inline constexpr Vector4 kSkin{0.86f, 0.64f, 0.48f, 1.0f};  // the players' and the supporters'
inline constexpr Vector4 kGloves{0.95f, 0.95f, 0.95f, 1.0f};

// A figure standing on the grass at `position` (its height is ignored), turned `yaw` radians from
// +z towards +x, in `pose`. A keeper (`gloves`) wears gloves over his hands.
void AddFigureMesh(MeshBuilder& mesh, const Vector3& position, float yaw, const FigurePose& pose,
                   const KitColors& kit, bool gloves);
// The same figure from the joints his pose puts where he stands (a PosedFigure's).
void AddFigureMesh(MeshBuilder& mesh, const FigureFrames& frames, const KitColors& kit, bool gloves);

// The ball of `radius` at `position`, turned by `spin`.
void AddBallMesh(MeshBuilder& mesh, const Vector3& position, const Quaternion& spin, float radius);

// A ring on the grass round `position`: `radius` to the middle of a band `width` wide.
void AddMarkerMesh(MeshBuilder& mesh, const Vector3& position, float radius, float width);

}  // namespace tl
