// What the scene declares it looks like, read into this frame's draws: every figure posed by the
// clip he plays (blended from his last pose), by the joints of his pose, in the colours his look
// and his material give; the ball rolling the way it moved, the marker's ring. Tags, names, clips and
// positions decide none of it: content/looks.h does.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/scene.h"
#include "shell/renderer.h"

namespace tl {

namespace {

// Each side's plain colours (when a figure's material holds no kit picture) and its keeper's,
// which stand out from both teams.
struct SideColors {
  KitColors kit;
  KitColors keeper;
};
constexpr Vector4 kPlainBlue{0.12f, 0.3f, 0.85f, 1}, kPlainRed{0.85f, 0.12f, 0.12f, 1};
constexpr Vector4 kKeeperGreen{0.15f, 0.75f, 0.3f, 1}, kKeeperYellow{0.95f, 0.75f, 0.1f, 1};
constexpr Vector4 kWhiteCloth{0.95f, 0.95f, 0.95f, 1}, kDarkCloth{0.1f, 0.1f, 0.12f, 1};
const SideColors kUserColors{PlainKit(kPlainBlue, kPlainBlue, kWhiteCloth, kPlainBlue),
                             PlainKit(kKeeperGreen, kKeeperGreen, kDarkCloth, kKeeperGreen)};
const SideColors kComputerColors{PlainKit(kPlainRed, kPlainRed, kDarkCloth, kPlainRed),
                                 PlainKit(kKeeperYellow, kKeeperYellow, kDarkCloth, kKeeperYellow)};
// A supporter's, and a keeper of neither side wears the user's keeper's.
const SideColors kNeutralColors{
    PlainKit({0.8f, 0.8f, 0.82f, 1}, {0.8f, 0.8f, 0.82f, 1}, {0.2f, 0.2f, 0.25f, 1}, {0.2f, 0.2f, 0.25f, 1}),
    kUserColors.keeper};

const SideColors& ColorsOf(Side side) {
  switch (side) {
    case Side::User:
      return kUserColors;
    case Side::Computer:
      return kComputerColors;
    case Side::None:
      break;
  }
  return kNeutralColors;
}

// A keeper stands on guard while no clip poses him.
constexpr const char* kKeeperRestClip = "portero_guardia_reposo";
// A ball seen to jump further than this between two frames was put there, not rolled (units).
constexpr float kLongestRoll = 5.0f;

}  // namespace

void Renderer::BuildDynamic(Engine& engine, float realDt) {
  // The kits of many matches pile up: past a few dozen they start again with this frame's.
  constexpr size_t kMostKinds = 32;
  if (kinds_.size() >= kMostKinds) {
    kinds_.clear();
    kindVertices_.clear();
  }
  figureDraws_.clear();
  propDraws_.clear();
  stadiumScene_ = false;
  for (const auto& holder : engine.scene().objects()) {
    const GameObject& o = *holder;
    if (o.destroyRequested() || !o.activeInHierarchy()) continue;
    if (const auto* stadium = o.GetComponent<StadiumLook>()) {
      UseStadium(stadium->sizes);
      stadiumScene_ = true;
    }
    if (const auto* ball = o.GetComponent<BallLook>()) AddBall(o, *ball);
    if (const auto* marker = o.GetComponent<MarkerLook>())
      AddMarker(o.transform().position(), marker->radius, marker->width);
    if (const auto* figure = o.GetComponent<FigureLook>()) AddFigure(o, *figure, realDt);
  }
  // The figures of one kit side by side, so that each kit is one draw.
  std::stable_sort(figureDraws_.begin(), figureDraws_.end(),
                   [](const FigureDraw& a, const FigureDraw& b) { return a.kind < b.kind; });
  stats_.figures = static_cast<int>(figureDraws_.size());
}

void Renderer::AddFigure(const GameObject& object, const FigureLook& look, float realDt) {
  const bool keeper = look.role == FigureRole::Keeper;
  const int kind = KindOf(KitOf(object, look), keeper);
  // A figure whose pose the game works out (one with a body for the ball) is drawn in that pose.
  if (const auto* posed = object.GetComponent<PosedFigure>()) {
    figureDraws_.push_back({kind, JointsOf(posed->frames())});
    return;
  }
  FigureState& state = figures_[&object];
  if (state.alive.expired()) {
    state = FigureState{};
    state.alive = std::const_pointer_cast<Object>(object.shared_from_this());
  }
  const auto pose = AnimationSystem::PoseOf(object);
  const std::string_view clip = pose ? std::string_view(pose->clip) : keeper ? kKeeperRestClip : "";
  const FigurePose p = state.blender.Next(clip, pose ? pose->normalizedTime : 0.0f, realDt);
  figureDraws_.push_back(
      {kind, JointsOf(FramesOf(p, object.transform().position(), YawOf(object.transform().forward())))});
}

int Renderer::KindOf(const KitColors& kit, bool gloves) {
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].gloves == gloves && SameKit(kinds_[i].kit, kit)) return static_cast<int>(i);
  FigureTemplate figure = BuildFigureTemplate(kit, gloves);
  FigureKind k{kit, gloves, static_cast<GLint>(kindVertices_.size()),
               static_cast<GLsizei>(figure.mesh.size())};
  for (size_t v = 0; v < figure.mesh.size(); ++v) {
    Vertex vertex = figure.mesh.vertices()[v];
    vertex.uv[0] = static_cast<float>(figure.jointOf[v]);
    kindVertices_.push_back(vertex);
  }
  kinds_.push_back(k);
  glBindBuffer(GL_ARRAY_BUFFER, figuresVbo_);
  const auto bytes = static_cast<GLsizeiptr>(kindVertices_.size() * sizeof(Vertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, kindVertices_.data(), GL_STATIC_DRAW);
  stats_.bytesUploaded += bytes;
  return static_cast<int>(kinds_.size() - 1);
}

// Everyone wears the kit picture on his material (the kick-off screen dresses the players'; the
// keepers have their own), or his side's plain colours, or its keeper's, without one.
const KitColors& Renderer::KitOf(const GameObject& object, const FigureLook& look) {
  const SideColors& colors = ColorsOf(look.side);
  const KitColors& plain = look.role == FigureRole::Keeper ? colors.keeper : colors.kit;
  if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->material())
    return KitFrom(renderer->material()->mainTexture, plain);
  return plain;
}

const KitColors& Renderer::KitFrom(const TexturePtr& texture, const KitColors& fallback) {
  if (!texture || !texture->hasPixels()) return fallback;
  KitEntry& entry = kits_[texture.get()];
  // Read again when the address now holds another picture, or the picture was painted over.
  if (entry.alive.lock() != texture || entry.version != texture->version()) {
    entry.alive = texture;
    entry.version = texture->version();
    entry.kit = ReadKitPicture(*texture);
  }
  return entry.kit;
}

void Renderer::AddBall(const GameObject& ball, const BallLook& look) {
  const Transform& t = ball.transform();
  const Vector3 s = t.localScale();
  const float size = look.radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const float radius = size * look.drawnScale;
  const Vector3 position = t.position() + Vector3(0.0f, radius - size, 0.0f);
  // The ball is drawn rolling along the way it moved since the last frame, whatever the physics
  // did to its rotation, so a pass visibly rolls.
  Quaternion& spin = ballSpin_.try_emplace(&ball, Quaternion(1, 0, 0, 0)).first->second;
  auto [last, fresh] = ballLast_.try_emplace(&ball, position);
  const Vector3 moved = position - last->second;
  last->second = position;
  const Vector3 flat(moved.x, 0.0f, moved.z);
  const float distance = glm::length(flat);
  if (!fresh && distance > 1e-4f && distance < kLongestRoll) {
    const Vector3 axis = glm::normalize(glm::cross(Vector3(0, 1, 0), flat));
    // Left-handed frame: rolling forward turns about up × direction by the negative angle.
    spin = glm::normalize(glm::angleAxis(-distance / radius, axis) * spin);
  }
  if (!ball_.count) {
    const size_t start = props_.size();
    AddBallMesh(props_, Vector3(0.0f), Quaternion(1, 0, 0, 0), 1.0f, BallPart::Ball);
    ball_ = {static_cast<GLint>(start), static_cast<GLsizei>(props_.size() - start)};
    AddBallMesh(props_, Vector3(0.0f), Quaternion(1, 0, 0, 0), 1.0f, BallPart::Patch);
    ballPatch_ = {ball_.first + ball_.count, static_cast<GLsizei>(props_.size() - start) - ball_.count};
    propsChanged_ = true;
  }
  propDraws_.push_back({ball_, Translate(position) * glm::mat4_cast(spin) * Scale(Vector3(radius))});
  propDraws_.push_back(
      {ballPatch_, Translate({position.x, 0.0f, position.z}) * Scale({radius, 1.0f, radius})});
}

void Renderer::AddMarker(const Vector3& position, float radius, float width) {
  if (radius <= 0.0f) return;
  const float shape = width / radius;
  auto it = std::find_if(rings_.begin(), rings_.end(), [&](const auto& r) { return r.first == shape; });
  if (it == rings_.end()) {
    const size_t start = props_.size();
    AddMarkerMesh(props_, Vector3(0.0f), 1.0f, shape);
    rings_.push_back({shape, {static_cast<GLint>(start), static_cast<GLsizei>(props_.size() - start)}});
    it = std::prev(rings_.end());
    propsChanged_ = true;
  }
  propDraws_.push_back(
      {it->second, Translate({position.x, 0.0f, position.z}) * Scale({radius, 1.0f, radius})});
}

}  // namespace tl
