#include "shell/stadium_mesh.h"

#include <algorithm>
#include <cmath>

#include "content/stadium_shape.h"
#include "platform/random.h"
#include "shell/figure_mesh.h"

namespace tl {

namespace {

// The markings, by the laws of the game (units).
constexpr float kLineWidth = 0.14f;
constexpr float kLineHeight = 0.012f;          // markings float just above the grass
constexpr float kPenaltyAreaDepth = 16.5f;     // from the end line, and as far beside each post
constexpr float kGoalAreaDepth = 5.5f;         // likewise
constexpr float kPenaltySpotDistance = 11.0f;  // from the end line
constexpr float kCircleRadius = 9.15f;         // the centre circle and the arc outside each box
constexpr float kCornerArcRadius = 1.0f;
constexpr float kPenaltySpotRadius = 0.16f;
constexpr float kCentreSpotRadius = 0.2f;

// The goals' frame behind the line, holding the net (units).
constexpr float kNetFrameThickness = 0.05f;
constexpr float kNetBackDrop = 0.8f;  // the net's back hangs to this share of the goal's height
constexpr float kNetCellsPerUnit = 7.0f;
constexpr float kNetBendCell = 0.3f;  // units: the drawn net bends in cells this small

// The boards and the crowd (units); the stands' sizes are in content/stadium_shape.h.
constexpr float kBoardPanelLength = 6.0f;  // panels of alternating colours
constexpr float kBoardThickness = 0.12f;
constexpr float kRowDepth = kStandRowDepth;
constexpr float kRowRise = kStandRowRise;
constexpr float kSeatSpacing = 0.62f;  // between supporters along a row
constexpr float kRowEndMargin = 0.4f;  // no seat this close to a row's end
constexpr int kEmptySeatPercent = 18;
constexpr uint32_t kCrowdSeed = 7;  // the same crowd in every match

constexpr Vector4 kGrass{0.22f, 0.52f, 0.2f, 1.0f};
constexpr Vector4 kLineColor{0.96f, 0.97f, 0.95f, 1.0f};
constexpr Vector4 kConcrete{0.52f, 0.53f, 0.56f, 1.0f};
constexpr Vector4 kRoof{0.32f, 0.33f, 0.38f, 1.0f};
constexpr Vector4 kNetCord{0.95f, 0.95f, 0.95f, 0.85f};
constexpr Vector4 kBoardColors[3] = {
    {0.1f, 0.25f, 0.65f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.75f, 0.12f, 0.12f, 1}};
constexpr Vector4 kSupporterShirts[8] = {
    {0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.8f, 1}, {0.95f, 0.85f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1},
    {0.2f, 0.65f, 0.3f, 1},   {0.9f, 0.5f, 0.15f, 1}, {0.35f, 0.35f, 0.4f, 1}, {0.6f, 0.2f, 0.6f, 1}};

// Grass to the foot of the stands, striped by the shader.
void AddGrass(MeshBuilder& m, const StadiumSizes& s) {
  const float x = StandsStartX(s), z = StandsStartZ(s);
  m.GroundQuad(-x, -z, x, z, 0.0f, kGrass);
}

// One end's lines: the end line, both boxes, the penalty spot and the arc outside the box.
void AddEndMarkings(MeshBuilder& m, const StadiumSizes& s, float side) {
  const float w = kLineWidth, h = kLineHeight;
  const Vector4& c = kLineColor;
  const float x = side * s.halfLength;
  m.GroundQuad(x - w / 2, -s.halfWidth, x + w / 2, s.halfWidth, h, c);
  for (const float depth : {kPenaltyAreaDepth, kGoalAreaDepth}) {
    const float front = x - side * depth, reach = s.goalHalfWidth + depth;
    for (const float sz : {-1.0f, 1.0f})
      m.GroundQuad(std::min(x, front), sz * reach - w / 2, std::max(x, front), sz * reach + w / 2, h, c);
    m.GroundQuad(front - w / 2, -reach, front + w / 2, reach, h, c);
  }
  const float spot = x - side * kPenaltySpotDistance;
  m.GroundArc(spot, 0.0f, kPenaltySpotRadius / 2, kPenaltySpotRadius, 0.0f, 2.0f * kPi, h, c, 12);
  // The part of the circle round the spot that lies beyond the box.
  const float reach = std::acos((kPenaltyAreaDepth - kPenaltySpotDistance) / kCircleRadius);
  const float facing = side > 0 ? kPi : 0.0f;
  m.GroundArc(spot, 0.0f, kCircleRadius, w, facing - reach, facing + reach, h, c, 24);
}

// The quarter circles in the corners, each turned into the pitch.
void AddCornerArcs(MeshBuilder& m, const StadiumSizes& s) {
  for (const float sx : {-1.0f, 1.0f})
    for (const float sz : {-1.0f, 1.0f}) {
      const float start = sz > 0 ? (sx > 0 ? kPi : 1.5f * kPi) : (sx > 0 ? 0.5f * kPi : 0.0f);
      m.GroundArc(sx * s.halfLength, sz * s.halfWidth, kCornerArcRadius, kLineWidth, start,
                  start + 0.5f * kPi, kLineHeight, kLineColor, 8);
    }
}

void AddMarkings(MeshBuilder& m, const StadiumSizes& s) {
  const float w = kLineWidth, h = kLineHeight;
  const Vector4& c = kLineColor;
  for (const float sz : {-1.0f, 1.0f})  // touch lines
    m.GroundQuad(-s.halfLength - w / 2, sz * s.halfWidth - w / 2, s.halfLength + w / 2,
                 sz * s.halfWidth + w / 2, h, c);
  AddEndMarkings(m, s, -1.0f);
  AddEndMarkings(m, s, 1.0f);
  AddCornerArcs(m, s);
  m.GroundQuad(-w / 2, -s.halfWidth, w / 2, s.halfWidth, h, c);  // halfway line
  m.GroundArc(0.0f, 0.0f, kCircleRadius, w, 0.0f, 2.0f * kPi, h, c, 72);
  m.GroundArc(0.0f, 0.0f, kCentreSpotRadius / 2, kCentreSpotRadius, 0.0f, 2.0f * kPi, h, c, 12);
}

// Posts and crossbar stand where the goal's colliders stand: behind the line, the posts' inner
// faces at the goal's half-width, the bar's underside at its height. Behind them the frame that
// holds the net.
void AddGoalFrame(MeshBuilder& m, const StadiumSizes& s, float side) {
  const float t = s.postThickness;
  const float x = side * (s.halfLength + t / 2), back = side * (s.halfLength + s.goalDepth);
  for (const float sz : {-1.0f, 1.0f}) {
    m.Cylinder(Translate({x, 0, sz * (s.goalHalfWidth + t / 2)}) * Scale({t / 2, s.goalHeight + t, t / 2}),
               kGoalFrameColor);
    const float z = sz * s.goalHalfWidth, f = kNetFrameThickness;
    m.Box(Translate({(x + back) * 0.5f, f / 2 + 0.005f, z}) * Scale({s.goalDepth, f, f}), kGoalFrameColor);
    m.Box(Translate({back, s.goalHeight * kNetBackDrop / 2, z}) * Scale({f, s.goalHeight * kNetBackDrop, f}),
          kGoalFrameColor);
  }
  m.Box(Translate({x, s.goalHeight + t / 2, 0}) * Scale({t, t, 2 * s.goalHalfWidth + 2 * t}),
        kGoalFrameColor);
}

// Advertising boards round the pitch, panels in alternating colours.
void AddBoards(MeshBuilder& m, const StadiumSizes& s) {
  const float bx = s.boardsHalfLength, bz = s.boardsHalfWidth, h = s.boardsHeight, l = kBoardPanelLength;
  int k = 0;
  for (float x = -bx; x < bx; x += l, ++k)
    for (const float sz : {-1.0f, 1.0f})
      m.Box(Translate({x + l / 2, h / 2, sz * bz}) * Scale({l, h, kBoardThickness}), kBoardColors[k % 3]);
  for (float z = -bz; z < bz; z += l, ++k)
    for (const float sx : {-1.0f, 1.0f})
      m.Box(Translate({sx * bx, h / 2, z + l / 2}) * Scale({kBoardThickness, h, l}), kBoardColors[k % 3]);
}

// Stands: rows of concrete steps on all four sides, a roof's wall over the top one, each block
// where the stadium's shape puts it (the cameras keep clear of the same blocks).
void AddStands(MeshBuilder& m, const StadiumSizes& s) {
  for (const StandBlock& block : StandBlocks(s)) {
    const Vector4 step = block.row % 2 ? kConcrete : kConcrete * 0.9f + Vector4(0, 0, 0, 0.1f);
    m.Box(Translate(block.box.center()) * Scale(block.box.size()), block.roof ? kRoof : step);
  }
}

// The crowd: a supporter is a shirt and a head, upright quads facing the pitch, in shirts of every
// colour; the shader sways each by the phase and reach he keeps.
void AddCrowd(std::vector<Supporter>& crowd, const StadiumSizes& s) {
  Random random(kCrowdSeed);
  const auto person = [&](const Vector3& base, const Vector3& across) {
    if (random.Range(0, 100) < kEmptySeatPercent) return;
    const Vector4 shirt = kSupporterShirts[random.Range(0, 8)];
    const float phase = random.Range(0.0f, 1.0f), reach = random.Range(0.5f, 1.5f);
    crowd.push_back(
        {{base.x, base.y, base.z}, {across.x, across.z, phase, reach}, {shirt.r, shirt.g, shirt.b, shirt.a}});
  };
  const float sx = StandsStartX(s), sz = StandsStartZ(s);
  for (int row = 0; row < s.standRows; ++row) {
    const float out = static_cast<float>(row) * kRowDepth + kRowDepth * 0.45f;
    const float seat = static_cast<float>(row + 1) * kRowRise;
    for (const float side : {-1.0f, 1.0f}) {
      const float z = side * (sz + out);
      for (float x = -sx - out + kRowEndMargin; x < sx + out - kRowEndMargin; x += kSeatSpacing)
        person({x, seat, z}, {side < 0 ? 1.0f : -1.0f, 0, 0});
      const float x = side * (sx + out);
      for (float zz = -sz - out + kRowEndMargin; zz < sz + out - kRowEndMargin; zz += kSeatSpacing)
        person({x, seat, zz}, {0, 0, side < 0 ? -1.0f : 1.0f});
    }
  }
}

// A stretch of net between four corners, in cells small enough to bend: each point is where the
// game's net has moved it, faded by its depth into the goal (`depthA`..`depthD` at the corners, 0 at
// the goal line, 1 at the back) since the net is fixed to the frame at the line.
void AddNetPanel(MeshBuilder& nets, const Vector3 corner[4], const Vector2 uv[4], const float depth[4],
                 const NetBend* bend) {
  const float across = glm::length(corner[1] - corner[0]), up = glm::length(corner[3] - corner[0]);
  const int nu = std::max(1, static_cast<int>(std::ceil(across / kNetBendCell)));
  const int nv = std::max(1, static_cast<int>(std::ceil(up / kNetBendCell)));
  const auto lerp4 = [](const auto* v, float a, float b) {
    return (v[0] * (1 - a) + v[1] * a) * (1 - b) + (v[3] * (1 - a) + v[2] * a) * b;
  };
  const auto point = [&](int i, int j, Vector3& p, Vector2& t) {
    const float a = static_cast<float>(i) / static_cast<float>(nu),
                b = static_cast<float>(j) / static_cast<float>(nv);
    p = lerp4(corner, a, b);
    t = lerp4(uv, a, b);
    if (bend != nullptr) p += bend->At(p) * lerp4(depth, a, b);
  };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      Vector3 p[4];
      Vector2 t[4];
      point(i, j, p[0], t[0]);
      point(i + 1, j, p[1], t[1]);
      point(i + 1, j + 1, p[2], t[2]);
      point(i, j + 1, p[3], t[3]);
      nets.Quad(p[0], p[1], p[2], p[3], kNetCord, t[0], t[1], t[2], t[3]);
    }
}

// A goal's net: cords over its sides, back and top, the back hanging lower than the bar.
void AddNet(MeshBuilder& nets, const StadiumSizes& s, float side, const NetBend* bend) {
  const float front = side * s.halfLength, back = side * (s.halfLength + s.goalDepth);
  const float w = s.goalHalfWidth, h = s.goalHeight, drop = h * kNetBackDrop, n = kNetCellsPerUnit;
  const float d = s.goalDepth;
  for (const float sz : {-1.0f, 1.0f}) {
    const Vector3 c[4] = {{front, 0, sz * w}, {back, 0, sz * w}, {back, drop, sz * w}, {front, h, sz * w}};
    const Vector2 uv[4] = {{0, 0}, {d * n, 0}, {d * n, h * n}, {0, h * n}};
    const float depth[4] = {0, 1, 1, 0};
    AddNetPanel(nets, c, uv, depth, bend);
  }
  const Vector3 backNet[4] = {{back, 0, -w}, {back, 0, w}, {back, drop, w}, {back, drop, -w}};
  const Vector2 backUv[4] = {{0, 0}, {2 * w * n, 0}, {2 * w * n, h * n}, {0, h * n}};
  const float atBack[4] = {1, 1, 1, 1};
  AddNetPanel(nets, backNet, backUv, atBack, bend);
  const Vector3 top[4] = {{front, h, -w}, {front, h, w}, {back, drop, w}, {back, drop, -w}};
  const Vector2 topUv[4] = {{0, 0}, {2 * w * n, 0}, {2 * w * n, d * n}, {0, d * n}};
  const float topDepth[4] = {0, 0, 1, 1};
  AddNetPanel(nets, top, topUv, topDepth, bend);
}

}  // namespace

Vector3 NetBend::At(const Vector3& world) const {
  const auto across = static_cast<size_t>(columns) + 1;
  if (columns <= 0 || rows <= 0 || rest.size() != across * (static_cast<size_t>(rows) + 1) ||
      shift.size() != rest.size())
    return Vector3(0.0f);
  // Where the point lies over the grid, in cells along its rows and up its columns.
  const Vector3 origin = rest.front();
  const Vector3 u = rest[across - 1] - origin, v = rest[across * static_cast<size_t>(rows)] - origin;
  const float fu =
      std::clamp(glm::dot(world - origin, u) / glm::dot(u, u), 0.0f, 1.0f) * static_cast<float>(columns);
  const float fv =
      std::clamp(glm::dot(world - origin, v) / glm::dot(v, v), 0.0f, 1.0f) * static_cast<float>(rows);
  const int i = std::min(static_cast<int>(fu), columns - 1), j = std::min(static_cast<int>(fv), rows - 1);
  const float a = fu - static_cast<float>(i), b = fv - static_cast<float>(j);
  const auto at = [&](int c, int r) {
    return shift[static_cast<size_t>(r) * across + static_cast<size_t>(c)];
  };
  return (at(i, j) * (1 - a) + at(i + 1, j) * a) * (1 - b) +
         (at(i, j + 1) * (1 - a) + at(i + 1, j + 1) * a) * b;
}

bool NetBend::bent() const {
  return std::any_of(shift.begin(), shift.end(), [](const Vector3& s) { return s != Vector3(0.0f); });
}

MeshBuilder BuildNets(const StadiumSizes& sizes, const NetBend* const bends[2]) {
  MeshBuilder nets;
  AddNet(nets, sizes, -1.0f, bends != nullptr ? bends[0] : nullptr);
  AddNet(nets, sizes, 1.0f, bends != nullptr ? bends[1] : nullptr);
  return nets;
}

MeshBuilder BuildSupporter() {
  // Across the seat along +x, facing +z: the shirt (its colour the supporter's, marked by uv.x 1)
  // from the seat to the shoulders, leaning a little towards the pitch, and the head above it.
  MeshBuilder m;
  const Vector3 shoulders(0, 0.62f, 0), crown(0, 0.86f, 0), lean(0, 0, 0.05f);
  const Vector3 body(0.22f, 0, 0), head(0.11f, 0, 0);
  const Vector2 shirt(1, 0), skin(0, 0);
  m.Quad(-body, body, body + shoulders + lean, -body + shoulders + lean, Vector4(1.0f), shirt, shirt, shirt,
         shirt);
  m.Quad(-head + shoulders + lean, head + shoulders + lean, head + crown + lean, -head + crown + lean, kSkin,
         skin, skin, skin, skin);
  return m;
}

std::vector<Vector3> SupporterPoints(const MeshBuilder& supporter, const Supporter& who) {
  const Vector3 across(who.place[0], 0.0f, who.place[1]);
  const Vector3 facing(-across.z, 0.0f, across.x);
  const Vector3 seat(who.seat[0], who.seat[1], who.seat[2]);
  std::vector<Vector3> out;
  for (const Vertex& v : supporter.vertices())
    out.push_back(seat + across * v.position[0] + Vector3(0, v.position[1], 0) + facing * v.position[2]);
  return out;
}

bool DrawnAt(int index, int percent) {
  // Every time the running share passes a whole seat: `percent` of every hundred, evenly apart.
  return (index + 1) * percent / 100 > index * percent / 100;
}

StadiumMeshes BuildStadiumMeshes(const StadiumSizes& sizes) {
  StadiumMeshes out;
  AddGrass(out.ground, sizes);
  AddMarkings(out.ground, sizes);
  for (const float side : {-1.0f, 1.0f}) AddGoalFrame(out.ground, sizes, side);
  out.nets = BuildNets(sizes, nullptr);
  AddBoards(out.ground, sizes);
  AddStands(out.ground, sizes);
  out.supporter = BuildSupporter();
  AddCrowd(out.crowd, sizes);
  return out;
}

}  // namespace tl
