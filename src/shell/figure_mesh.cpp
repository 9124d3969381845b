#include "shell/figure_mesh.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// A figure's build, in units (like every length and thickness below): about 1.8 tall at rest.
constexpr float kHipHeight = 0.95f;
constexpr float kHipSpread = 0.11f;     // each hip joint off the body's middle
constexpr float kShortsLength = 0.24f;  // of the thigh, from the hip
constexpr float kKneeDrop = 0.46f;      // hip to knee
constexpr float kShinLength = 0.42f;
constexpr float kDeepestSink = -0.7f;     // a slide lowers the body no further
constexpr float kShoulderSpread = 0.28f;  // each shoulder joint off the body's middle
constexpr float kShoulderHeight = 0.55f;  // above the hips
constexpr float kUpperArmLength = 0.3f;
constexpr float kForearmLength = 0.27f;
constexpr float kHeadRadius = 0.12f;

constexpr Vector4 kHair{0.12f, 0.08f, 0.05f, 1.0f};
constexpr Vector4 kBoots{0.06f, 0.06f, 0.07f, 1.0f};
constexpr Vector4 kBallWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Vector4 kBallPanel{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Vector4 kBallPatch{0.0f, 0.0f, 0.0f, 0.35f};  // the soft shade under the ball
constexpr Vector4 kMarkerYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr float kBallPatchHeight = 0.006f;  // units above the grass
constexpr float kMarkerHeight = 0.02f;      // units above the grass, over the markings

// Swings a limb hanging along -y forward (towards +z) by `degrees`.
glm::mat4 Swing(float degrees) {
  return glm::rotate(glm::mat4(1.0f), -degrees * kDegToRad, Vector3(1, 0, 0));
}
// Raises a limb hanging along -y out towards +x by `degrees`.
glm::mat4 Spread(float degrees) {
  return glm::rotate(glm::mat4(1.0f), degrees * kDegToRad, Vector3(0, 0, 1));
}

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
void AddLegs(MeshBuilder& m, const glm::mat4& root, const FigurePose& p, const KitColors& kit) {
  for (int side = -1; side <= 1; side += 2) {
    const float hip = side < 0 ? p.hipLeft : p.hipRight, knee = side < 0 ? p.kneeLeft : p.kneeRight;
    const glm::mat4 thigh = root * Translate({kHipSpread * side, kHipHeight, 0}) * Swing(hip);
    Limb(m, thigh, kShortsLength, 0.19f, kit.shorts);
    Limb(m, thigh * Translate({0, -kShortsLength, 0}), kKneeDrop - kShortsLength, 0.15f, kSkin);
    const glm::mat4 shin = thigh * Translate({0, -kKneeDrop, 0}) * Swing(-knee);
    Limb(m, shin, kShinLength, 0.13f, kit.socks);
    m.Box(shin * Translate({0, -0.45f, 0.06f}) * Scale({0.12f, 0.08f, 0.27f}), kBoots);
  }
}

// The body, the head and both arms from the leaning frame at the hips.
void AddUpperBody(MeshBuilder& m, const glm::mat4& upper, const FigurePose& p, const KitColors& kit,
                  bool gloves) {
  m.Box(upper * Translate({0, 0.1f, 0}) * Scale({0.4f, 0.22f, 0.22f}), kit.shorts);
  m.Box(upper * Translate({0, 0.34f, 0}) * Scale({0.44f, 0.5f, 0.24f}), kit.shirt);
  m.Sphere(upper * Translate({0, 0.74f, 0}) * Scale(Vector3(kHeadRadius)), kSkin, 6, 8);
  m.Box(upper * Translate({0, 0.82f, -0.02f}) * Scale({0.2f, 0.08f, 0.2f}), kHair);
  for (int side = -1; side <= 1; side += 2) {
    const float swing = side < 0 ? p.shoulderLeft : p.shoulderRight;
    const float spread = side < 0 ? -p.armSpreadLeft : p.armSpreadRight;
    const float elbow = side < 0 ? p.elbowLeft : p.elbowRight;
    const glm::mat4 shoulder =
        upper * Translate({kShoulderSpread * side, kShoulderHeight, 0}) * Spread(spread) * Swing(swing);
    Limb(m, shoulder, kUpperArmLength, 0.11f, kit.shirt);
    const glm::mat4 forearm = shoulder * Translate({0, -kUpperArmLength, 0}) * Swing(elbow);
    Limb(m, forearm, kForearmLength, 0.09f, gloves ? kGloves : kSkin);
  }
}

}  // namespace

void AddFigureMesh(MeshBuilder& mesh, const Vector3& position, float yaw, const FigurePose& pose,
                   const KitColors& kit, bool gloves) {
  // Only the heading turns the figure; the pose leans, rolls, lifts and shifts his body.
  const glm::mat4 root = Translate({position.x, 0.0f, position.z}) *
                         glm::rotate(glm::mat4(1.0f), yaw, Vector3(0, 1, 0)) *
                         Translate({pose.shift, std::max(pose.lift, kDeepestSink), 0}) *
                         glm::rotate(glm::mat4(1.0f), -pose.roll * kDegToRad, Vector3(0, 0, 1));
  const glm::mat4 upper = root * Translate({0, kHipHeight, 0}) *
                          glm::rotate(glm::mat4(1.0f), pose.lean * kDegToRad, Vector3(1, 0, 0));
  AddLegs(mesh, root, pose, kit);
  AddUpperBody(mesh, upper, pose, kit, gloves);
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
