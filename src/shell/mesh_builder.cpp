/*
 * Turns simple shapes into a flat list of triangles. Box, Cylinder and Sphere compute corners on a
 * unit shape and pass them through Point and Direction to place them; Quad and the ground shapes
 * take their corners in final coordinates. Each shape goes through MakeVertex and then Triangle,
 * which appends to vertices_, so successive calls pile up in one mesh until Clear. There is no
 * index list: a corner used by two triangles is stored twice.
 */
#include "shell/mesh_builder.h"

#include <cmath>

namespace tl {

namespace {
// The w of 1 lets the matrix's translation move the point.
Vector3 Point(const glm::mat4& m, const Vector3& p) {
  return Vector3(m * glm::vec4(p, 1.0f));
}
// The w of 0 leaves out the translation, and normalizing removes the scale, so only the turn
// remains. The matrix must not squash d to zero length, as there would be nothing to normalize.
Vector3 Direction(const glm::mat4& m, const Vector3& d) {
  return glm::normalize(Vector3(m * glm::vec4(d, 0.0f)));
}
}  // namespace

Vertex MakeVertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Vector4& c) {
  return Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
}

// The order a, b, c is kept as given and decides which way the triangle winds, so swapping two
// arguments turns it over.
void MeshBuilder::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector4& color, const Vector2& uvA, const Vector2& uvB, const Vector2& uvC,
                       const Vector2& uvD) {
  // Counter-clockwise seen from the front in a left-handed frame means the normal is (c-a)x(b-a).
  Vector3 n = glm::cross(c - a, b - a);
  const float len = glm::length(n);
  // When a, b and c lie on one line the cross product has no length; up is used instead of
  // dividing by zero. The corner d plays no part in the normal, so it should lie in the plane of
  // the other three.
  n = len > 0.0f ? n / len : Vector3(0, 1, 0);
  const Vertex va = MakeVertex(a, n, uvA, color), vb = MakeVertex(b, n, uvB, color);
  const Vertex vc = MakeVertex(c, n, uvC, color), vd = MakeVertex(d, n, uvD, color);
  Triangle(va, vb, vc);
  Triangle(va, vc, vd);
}

// Adds 36 vertices: six faces of two triangles. Corners are not shared between faces, so each face
// keeps its own flat normal.
void MeshBuilder::Box(const glm::mat4& m, const Vector4& color) {
  static const Vector3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : kNormals) {
    // Two axes across the face, chosen so the corners run around the normal.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // For the top face n is (0, 1, 0) and u is (1, 0, 0), so v is (0, 0, -1) and p0 comes out at
    // (-0.5, 0.5, 0.5), diagonally across from p2 at (0.5, 0.5, -0.5).
    const Vector3 v = glm::cross(n, u);
    const Vector3 c = n * 0.5f;
    const Vector3 p0 = c - u * 0.5f - v * 0.5f, p1 = c + u * 0.5f - v * 0.5f;
    const Vector3 p2 = c + u * 0.5f + v * 0.5f, p3 = c - u * 0.5f + v * 0.5f;
    const Vector3 wn = Direction(m, n);
    const Vertex a = MakeVertex(Point(m, p0), wn, {0, 0}, color),
                 b = MakeVertex(Point(m, p1), wn, {1, 0}, color);
    const Vertex cc = MakeVertex(Point(m, p2), wn, {1, 1}, color),
                 d = MakeVertex(Point(m, p3), wn, {0, 1}, color);
    Triangle(a, b, cc);
    Triangle(a, cc, d);
  }
}

// Each side adds four triangles, two for the wall and one for each cap, so the default 10 sides
// give 120 vertices. With sides at zero or below the loop does not run and nothing is added.
void MeshBuilder::Cylinder(const glm::mat4& m, const Vector4& color, int sides) {
  const Vector3 top = Point(m, {0, 1, 0}), bottom = Point(m, {0, 0, 0});
  const Vector3 up = Direction(m, {0, 1, 0});
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    // Normals are taken per edge, not per face, so neighbouring faces agree along their shared
    // edge and the wall can shade as round.
    const Vector3 n0 = Direction(m, d0), n1 = Direction(m, d1);
    const Vertex b0 = MakeVertex(Point(m, d0), n0, {0, 0}, color),
                 b1 = MakeVertex(Point(m, d1), n1, {1, 0}, color);
    const Vertex t0 = MakeVertex(Point(m, d0 + Vector3(0, 1, 0)), n0, {0, 1}, color);
    const Vertex t1 = MakeVertex(Point(m, d1 + Vector3(0, 1, 0)), n1, {1, 1}, color);
    Triangle(b0, t1, b1);
    Triangle(b0, t0, t1);
    Triangle(MakeVertex(top, up, {0, 0}, color), t1, t0);
    // The rim corners are made anew here because b0 and b1 carry sideways normals, while this cap
    // faces straight down.
    Triangle(MakeVertex(bottom, -up, {0, 0}, color), MakeVertex(Point(m, d0), -up, {0, 0}, color),
             MakeVertex(Point(m, d1), -up, {0, 0}, color));
  }
}

void MeshBuilder::Sphere(const glm::mat4& m, const Vector4& color, int rings, int segments,
                         Vector4 (*colorAt)(const Vector3&, const Vector4&)) {
  // Row r runs from the pole at +y (0) to the one at -y (rings), and s runs around the axis.
  // colorAt gets the direction before placing, so a pattern stays fixed to the sphere however m
  // turns it.
  const auto at = [&](int r, int s) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const Vector3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    const Vector4 c = colorAt ? colorAt(d, color) : color;
    return MakeVertex(Point(m, d), Direction(m, d),
                      {static_cast<float>(s) / segments, static_cast<float>(r) / rings}, c);
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // In the first row a and b meet at the pole, and in the last row c and d do, so one triangle
      // of each such cell has no area. The count stays regular: 12 rings by 16 segments give 1152
      // vertices.
      const Vertex a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      Triangle(a, b, c);
      Triangle(a, c, d);
    }
}

void MeshBuilder::GroundQuad(float x0, float z0, float x1, float z1, float height, const Vector4& color) {
  // The normal is fixed as up, not worked out from the corners, so swapping x0 and x1 reverses the
  // winding but leaves the normal alone.
  const Vector3 n(0, 1, 0);
  const Vertex a = MakeVertex({x0, height, z0}, n, {0, 0}, color),
               b = MakeVertex({x0, height, z1}, n, {0, 1}, color);
  const Vertex c = MakeVertex({x1, height, z1}, n, {1, 1}, color),
               d = MakeVertex({x1, height, z0}, n, {1, 0}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::GroundArc(float cx, float cz, float radius, float width, float a0, float a1, float height,
                            const Vector4& color, int segments) {
  // The band lies half on each side of the radius: radius 10 and width 2 give edges at 9 and 11.
  const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    // Each segment is a straight piece between two angles; a full circle in the default 48
    // segments turns 7.5 degrees per piece.
    const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    const Vector3 n(0, 1, 0);
    const Vertex p0 = MakeVertex({cx + inner * c0, height, cz + inner * s0}, n, {0, 0}, color);
    const Vertex p1 = MakeVertex({cx + outer * c0, height, cz + outer * s0}, n, {0, 0}, color);
    const Vertex p2 = MakeVertex({cx + outer * c1, height, cz + outer * s1}, n, {0, 0}, color);
    const Vertex p3 = MakeVertex({cx + inner * c1, height, cz + inner * s1}, n, {0, 0}, color);
    // Both windings: arcs are seen from above only, and culling is off for ground markings.
    Triangle(p0, p1, p2);
    Triangle(p0, p2, p3);
  }
}

}  // namespace tl
