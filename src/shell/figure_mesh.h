// The figures, the ball and the marker as triangles: a player is boxes and a sphere hung on the
// joints of his pose, the ball a panelled sphere with a soft patch under it, the marker a ring on
// the grass. The renderer keeps a figure's triangles once per kit, each on the joint it hangs from,
// and moves them by the joints of each frame's pose; the meshes built whole in one place are the
// same triangles. No GL here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "content/figure_pose.h"
#include "content/kit_materials.h"
#include "platform/maths.h"
#include "platform/texture.h"
#include "shell/mesh_builder.h"

namespace tl {

// A block of the shirt's body in one colour, in cells of the kit picture's grid (kit_picture):
// columns [left, right) across, rows [top, bottom) down from the collar.
struct ShirtPanel {
  uint8_t left = 0, right = 0, top = 0, bottom = 0;
  Vector4 color{0.0f};
};
inline constexpr int kMaxShirtPanels = kit_picture::kBodyColumns * kit_picture::kBodyRows;

// The colours a figure wears. Without panels the shirt's body is all `shirt`.
struct KitColors {
  Vector4 shirt{0.0f};
  Vector4 sleeves{0.0f};
  Vector4 shorts{0.0f};
  Vector4 socks{0.0f};
  int panelCount = 0;
  std::array<ShirtPanel, kMaxShirtPanels> panels{};
};

// A plain kit in the four colours.
KitColors PlainKit(const Vector4& shirt, const Vector4& sleeves, const Vector4& shorts, const Vector4& socks);
// Reads a kit picture laid out as content/kit_materials.h says: each part's colour from the middle
// of its place, the shirt's body cell by cell, joined into as few panels as its pattern allows
// (one for a plain shirt, one a stripe or a hoop). The picture must hold pixels.
KitColors ReadKitPicture(const Texture& picture);
// Both kits dress a figure alike.
bool SameKit(const KitColors& a, const KitColors& b);

inline constexpr Vector4 kSkin{0.86f, 0.64f, 0.48f, 1.0f};  // the players' and the supporters'
inline constexpr Vector4 kGloves{0.95f, 0.95f, 0.95f, 1.0f};

// A figure standing on the grass at `position` (its height is ignored), turned `yaw` radians from
// +z towards +x, in `pose`. A keeper (`gloves`) wears gloves over his hands.
void AddFigureMesh(MeshBuilder& mesh, const Vector3& position, float yaw, const FigurePose& pose,
                   const KitColors& kit, bool gloves);
// The same figure from the joints his pose puts where he stands (a PosedFigure's).
void AddFigureMesh(MeshBuilder& mesh, const FigureFrames& frames, const KitColors& kit, bool gloves);

// The joints a figure's limbs hang on, in the order of FigureJoints.
enum FigureJoint : uint8_t {
  kJointUpper,  // the body, the head and the hair
  kJointThighLeft,
  kJointThighRight,
  kJointShinLeft,
  kJointShinRight,
  kJointUpperArmLeft,
  kJointUpperArmRight,
  kJointForearmLeft,
  kJointForearmRight,
  kFigureJointCount
};
using FigureJoints = std::array<glm::mat4, kFigureJointCount>;
// Where each joint of a posed figure is in the world.
FigureJoints JointsOf(const FigureFrames& frames);

// A figure's triangles in the frames of the joints they hang on: `jointOf[i]` is the joint of
// vertex i. Placed by a pose's joints, they are the figure AddFigureMesh builds.
struct FigureTemplate {
  MeshBuilder mesh;
  std::vector<uint8_t> jointOf;
};
FigureTemplate BuildFigureTemplate(const KitColors& kit, bool gloves);

// The ball of `radius` at `position`, turned by `spin`, and the soft patch on the grass under it.
enum class BallPart { Ball, Patch, Both };
void AddBallMesh(MeshBuilder& mesh, const Vector3& position, const Quaternion& spin, float radius,
                 BallPart part = BallPart::Both);

// A ring on the grass round `position`: `radius` to the middle of a band `width` wide.
void AddMarkerMesh(MeshBuilder& mesh, const Vector3& position, float radius, float width);

}  // namespace tl
