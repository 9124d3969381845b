#include "shell/figure_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tl {

namespace {

// The drawn figure hangs its limbs on the joints content/figure_pose.h works out for his pose, with
// its build (figure_build); the lengths and thicknesses below are the drawing's own, in units.
constexpr float kShortsLength = 0.24f;  // of the thigh, from the hip
constexpr float kHeadRadius = 0.12f;

constexpr Vector4 kHair{0.12f, 0.08f, 0.05f, 1.0f};
constexpr Vector4 kBoots{0.06f, 0.06f, 0.07f, 1.0f};
constexpr Vector4 kBallWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Vector4 kBallPanel{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Vector4 kBallPatch{0.0f, 0.0f, 0.0f, 0.35f};  // the soft shade under the ball
constexpr Vector4 kMarkerYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr float kBallPatchHeight = 0.006f;  // units above the grass
constexpr float kMarkerHeight = 0.02f;      // units above the grass, over the markings

// A limb from a joint: a box of `length` hanging down from the joint frame `joint`.
void Limb(MeshBuilder& mesh, const glm::mat4& joint, float length, float thickness, const Vector4& color) {
  mesh.Box(joint * Translate({0, -length * 0.5f, 0}) * Scale({thickness, length, thickness}), color);
}

// The ball's classic panels: dark patches around the twelve corners of an icosahedron.
Vector4 BallPanels(const Vector3& d, const Vector4& base) {
  static const float g = 1.618034f;  // the golden ratio
  static const Vector3 corners[12] = {glm::normalize(Vector3(-1, g, 0)),  glm::normalize(Vector3(1, g, 0)),
                                      glm::normalize(Vector3(-1, -g, 0)), glm::normalize(Vector3(1, -g, 0)),
                                      glm::normalize(Vector3(0, -1, g)),  glm::normalize(Vector3(0, 1, g)),
                                      glm::normalize(Vector3(0, -1, -g)), glm::normalize(Vector3(0, 1, -g)),
                                      glm::normalize(Vector3(g, 0, -1)),  glm::normalize(Vector3(g, 0, 1)),
                                      glm::normalize(Vector3(-g, 0, -1)), glm::normalize(Vector3(-g, 0, 1))};
  for (const Vector3& c : corners)
    if (glm::dot(d, c) > 0.93f) return kBallPanel;
  return base;
}

// The shirt's body: a box placed by `m`, in one colour or in its panels, each a slice of the box
// through its depth, so the pattern shows on the front and the back alike.
void Shirt(MeshBuilder& mesh, const glm::mat4& m, const KitColors& kit) {
  using namespace kit_picture;
  if (kit.panelCount == 0) {
    mesh.Box(m, kit.shirt);
    return;
  }
  for (int i = 0; i < kit.panelCount; ++i) {
    const ShirtPanel& p = kit.panels[static_cast<size_t>(i)];
    const float x0 = static_cast<float>(p.left) / kBodyColumns,
                x1 = static_cast<float>(p.right) / kBodyColumns;
    const float y0 = static_cast<float>(p.top) / kBodyRows, y1 = static_cast<float>(p.bottom) / kBodyRows;
    mesh.Box(m * Translate({(x0 + x1) * 0.5f - 0.5f, 0.5f - (y0 + y1) * 0.5f, 0.0f}) *
                 Scale({x1 - x0, y1 - y0, 1.0f}),
             p.color);
  }
}

// The joints the drawn limbs hang on, from a posed figure's frames.
FigureJoints JointsOfFrames(const FigureFrames& f) {
  return {f.upper,       f.thigh[0],    f.thigh[1],   f.shin[0],   f.shin[1],
          f.upperArm[0], f.upperArm[1], f.forearm[0], f.forearm[1]};
}

// Builds a figure's parts into `m`, each placed by the joint it hangs on; `jointOf`, when given, is
// told the joint of every vertex added.
class FigureDrawing {
 public:
  FigureDrawing(MeshBuilder& m, const FigureJoints& joints, std::vector<uint8_t>* jointOf)
      : m_(m), joints_(joints), jointOf_(jointOf) {}

  // Both legs from the hips: shorts over the thighs, then skin, socks and boots.
  void Legs(const KitColors& kit) {
    using namespace figure_build;
    for (int i = 0; i < 2; ++i) {
      const int thigh = kJointThighLeft + i, shin = kJointShinLeft + i;
      Part(thigh, [&](const glm::mat4& j) {
        Limb(m_, j, kShortsLength, 0.19f, kit.shorts);
        Limb(m_, j * Translate({0, -kShortsLength, 0}), kKneeDrop - kShortsLength, 0.15f, kSkin);
      });
      Part(shin, [&](const glm::mat4& j) {
        Limb(m_, j, kShinLength, 0.13f, kit.socks);
        m_.Box(j * Translate({0, -0.45f, 0.06f}) * Scale({0.12f, 0.08f, 0.27f}), kBoots);
      });
    }
  }

  // The body, the head and both arms from the leaning frame at the hips.
  void UpperBody(const KitColors& kit, bool gloves) {
    using namespace figure_build;
    Part(kJointUpper, [&](const glm::mat4& j) {
      m_.Box(j * Translate({0, 0.1f, 0}) * Scale({0.4f, 0.22f, 0.22f}), kit.shorts);
      Shirt(m_, j * Translate({0, 0.34f, 0}) * Scale({0.44f, 0.5f, 0.24f}), kit);
      m_.Sphere(j * Translate({0, kHeadHeight, 0}) * Scale(Vector3(kHeadRadius)), kSkin, 6, 8);
      m_.Box(j * Translate({0, 0.82f, -0.02f}) * Scale({0.2f, 0.08f, 0.2f}), kHair);
    });
    for (int i = 0; i < 2; ++i) {
      Part(kJointUpperArmLeft + i,
           [&](const glm::mat4& j) { Limb(m_, j, kUpperArmLength, 0.11f, kit.sleeves); });
      Part(kJointForearmLeft + i,
           [&](const glm::mat4& j) { Limb(m_, j, kForearmLength, 0.09f, gloves ? kGloves : kSkin); });
    }
  }

 private:
  template <typename Build>
  void Part(int joint, const Build& build) {
    build(joints_[static_cast<size_t>(joint)]);
    if (jointOf_) jointOf_->resize(m_.size(), static_cast<uint8_t>(joint));
  }

  MeshBuilder& m_;
  FigureJoints joints_;  // a copy: callers hand in the joints they have just worked out
  std::vector<uint8_t>* jointOf_;
};

// The colour of the picture's pixel under a point given in fractions of it.
Vector4 PixelAt(const Texture& picture, float fx, float fy) {
  const int x =
      std::clamp(static_cast<int>(fx * static_cast<float>(picture.width())), 0, picture.width() - 1);
  const int y =
      std::clamp(static_cast<int>(fy * static_cast<float>(picture.height())), 0, picture.height() - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width()) + static_cast<size_t>(x)) *
                   Texture::kBytesPerPixel;
  const auto& px = picture.pixels();
  return Vector4(px[i], px[i + 1], px[i + 2], 255.0f) / 255.0f;
}

}  // namespace

KitColors PlainKit(const Vector4& shirt, const Vector4& sleeves, const Vector4& shorts,
                   const Vector4& socks) {
  KitColors kit;
  kit.shirt = shirt;
  kit.sleeves = sleeves;
  kit.shorts = shorts;
  kit.socks = socks;
  return kit;
}

bool SameKit(const KitColors& a, const KitColors& b) {
  if (a.shirt != b.shirt || a.sleeves != b.sleeves || a.shorts != b.shorts || a.socks != b.socks ||
      a.panelCount != b.panelCount)
    return false;
  for (int i = 0; i < a.panelCount; ++i) {
    const ShirtPanel &p = a.panels[static_cast<size_t>(i)], &q = b.panels[static_cast<size_t>(i)];
    if (p.left != q.left || p.right != q.right || p.top != q.top || p.bottom != q.bottom ||
        p.color != q.color)
      return false;
  }
  return true;
}

KitColors ReadKitPicture(const Texture& picture) {
  using namespace kit_picture;
  KitColors kit;
  kit.sleeves = PixelAt(picture, (1.0f + kBodyRight) * 0.5f, kBodyBottom * 0.5f);
  kit.shorts = PixelAt(picture, 0.5f, (kBodyBottom + kShortsBottom) * 0.5f);
  kit.socks = PixelAt(picture, 0.5f, (kShortsBottom + 1.0f) * 0.5f);
  std::array<std::array<Vector4, kBodyColumns>, kBodyRows> cells;
  for (int row = 0; row < kBodyRows; ++row)
    for (int column = 0; column < kBodyColumns; ++column)
      cells[row][column] =
          PixelAt(picture, kBodyLeft + (column + 0.5f) / kBodyColumns * (kBodyRight - kBodyLeft),
                  (row + 0.5f) / kBodyRows * kBodyBottom);
  // Runs of one colour along each row, each grown down over the rows below that repeat it.
  std::array<std::array<bool, kBodyColumns>, kBodyRows> taken{};
  for (int row = 0; row < kBodyRows; ++row)
    for (int column = 0; column < kBodyColumns; ++column) {
      if (taken[row][column]) continue;
      const Vector4 colour = cells[row][column];
      int right = column + 1;
      while (right < kBodyColumns && !taken[row][right] && cells[row][right] == colour) ++right;
      int bottom = row + 1;
      const auto repeats = [&](int r) {
        for (int c = column; c < right; ++c)
          if (taken[r][c] || cells[r][c] != colour) return false;
        return true;
      };
      while (bottom < kBodyRows && repeats(bottom)) ++bottom;
      for (int r = row; r < bottom; ++r)
        for (int c = column; c < right; ++c) taken[r][c] = true;
      kit.panels[static_cast<size_t>(kit.panelCount++)] = {
          static_cast<uint8_t>(column), static_cast<uint8_t>(right), static_cast<uint8_t>(row),
          static_cast<uint8_t>(bottom), colour};
    }
  // The shirt's colour is the one covering most of the body (the collar's on a tie).
  int most = 0;
  for (const auto& row : cells)
    for (const Vector4& colour : row) {
      int count = 0;
      for (const auto& other : cells)
        count += static_cast<int>(std::count(other.begin(), other.end(), colour));
      if (count > most) {
        most = count;
        kit.shirt = colour;
      }
    }
  if (kit.panelCount == 1) kit.panelCount = 0;
  return kit;
}

void AddFigureMesh(MeshBuilder& mesh, const Vector3& position, float yaw, const FigurePose& pose,
                   const KitColors& kit, bool gloves) {
  AddFigureMesh(mesh, FramesOf(pose, position, yaw), kit, gloves);
}

void AddFigureMesh(MeshBuilder& mesh, const FigureFrames& frames, const KitColors& kit, bool gloves) {
  FigureDrawing drawing(mesh, JointsOfFrames(frames), nullptr);
  drawing.Legs(kit);
  drawing.UpperBody(kit, gloves);
}

FigureJoints JointsOf(const FigureFrames& frames) {
  return JointsOfFrames(frames);
}

FigureTemplate BuildFigureTemplate(const KitColors& kit, bool gloves) {
  FigureTemplate out;
  FigureJoints identity;
  identity.fill(glm::mat4(1.0f));
  FigureDrawing drawing(out.mesh, identity, &out.jointOf);
  drawing.Legs(kit);
  drawing.UpperBody(kit, gloves);
  return out;
}

void AddBallMesh(MeshBuilder& mesh, const Vector3& position, const Quaternion& spin, float radius,
                 BallPart part) {
  if (part != BallPart::Patch)
    mesh.Sphere(Translate(position) * glm::mat4_cast(spin) * Scale(Vector3(radius)), kBallWhite, 12, 18,
                BallPanels);
  // A soft dark patch under the ball keeps it on the grass when the sun's shadow falls away from it.
  if (part != BallPart::Ball)
    mesh.GroundArc(position.x, position.z, radius * 0.5f, radius, 0.0f, 2.0f * kPi, kBallPatchHeight,
                   kBallPatch, 12);
}

void AddMarkerMesh(MeshBuilder& mesh, const Vector3& position, float radius, float width) {
  mesh.GroundArc(position.x, position.z, radius, width, 0.0f, 2.0f * kPi, kMarkerHeight, kMarkerYellow, 32);
}

}  // namespace tl
