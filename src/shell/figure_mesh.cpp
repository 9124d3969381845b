#include "shell/figure_mesh.h"

#include <algorithm>
#include <cmath>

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

// Both legs from the hips: shorts over the thighs, then skin, socks and boots.
void AddLegs(MeshBuilder& m, const FigureFrames& f, const KitColors& kit) {
  using namespace figure_build;
  for (int i = 0; i < 2; ++i) {
    Limb(m, f.thigh[i], kShortsLength, 0.19f, kit.shorts);
    Limb(m, f.thigh[i] * Translate({0, -kShortsLength, 0}), kKneeDrop - kShortsLength, 0.15f, kSkin);
    Limb(m, f.shin[i], kShinLength, 0.13f, kit.socks);
    m.Box(f.shin[i] * Translate({0, -0.45f, 0.06f}) * Scale({0.12f, 0.08f, 0.27f}), kBoots);
  }
}

// The body, the head and both arms from the leaning frame at the hips.
void AddUpperBody(MeshBuilder& m, const FigureFrames& f, const KitColors& kit, bool gloves) {
  using namespace figure_build;
  m.Box(f.upper * Translate({0, 0.1f, 0}) * Scale({0.4f, 0.22f, 0.22f}), kit.shorts);
  m.Box(f.upper * Translate({0, 0.34f, 0}) * Scale({0.44f, 0.5f, 0.24f}), kit.shirt);
  m.Sphere(f.upper * Translate({0, kHeadHeight, 0}) * Scale(Vector3(kHeadRadius)), kSkin, 6, 8);
  m.Box(f.upper * Translate({0, 0.82f, -0.02f}) * Scale({0.2f, 0.08f, 0.2f}), kHair);
  for (int i = 0; i < 2; ++i) {
    Limb(m, f.upperArm[i], kUpperArmLength, 0.11f, kit.shirt);
    Limb(m, f.forearm[i], kForearmLength, 0.09f, gloves ? kGloves : kSkin);
  }
}

}  // namespace

void AddFigureMesh(MeshBuilder& mesh, const Vector3& position, float yaw, const FigurePose& pose,
                   const KitColors& kit, bool gloves) {
  AddFigureMesh(mesh, FramesOf(pose, position, yaw), kit, gloves);
}

void AddFigureMesh(MeshBuilder& mesh, const FigureFrames& frames, const KitColors& kit, bool gloves) {
  AddLegs(mesh, frames, kit);
  AddUpperBody(mesh, frames, kit, gloves);
}

void AddBallMesh(MeshBuilder& mesh, const Vector3& position, const Quaternion& spin, float radius) {
  mesh.Sphere(Translate(position) * glm::mat4_cast(spin) * Scale(Vector3(radius)), kBallWhite, 12, 18,
              BallPanels);
  // A soft dark patch under the ball keeps it on the grass when the sun's shadow falls away from it.
  mesh.GroundArc(position.x, position.z, radius * 0.5f, radius, 0.0f, 2.0f * kPi, kBallPatchHeight,
                 kBallPatch, 12);
}

void AddMarkerMesh(MeshBuilder& mesh, const Vector3& position, float radius, float width) {
  mesh.GroundArc(position.x, position.z, radius, width, 0.0f, 2.0f * kPi, kMarkerHeight, kMarkerYellow, 32);
}

}  // namespace tl
