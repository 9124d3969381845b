// Triangle lists for the renderer, built on the CPU: boxes, cylinders, spheres and flat strips,
// each placed by a matrix and coloured per vertex. The renderer builds each once and keeps it: the
// stadium, a supporter, a kit's figure, the ball and the marker's ring; the GPU places them.
#pragma once

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/maths.h"

namespace tl {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];  // texture coordinates; the crowd keeps its sway phase and reach here
  float color[4];
};

class MeshBuilder {
 public:
  void Clear() { vertices_.clear(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  size_t size() const { return vertices_.size(); }

  // A unit box (-0.5 .. 0.5 on every axis) placed by `m`.
  void Box(const glm::mat4& m, const Vector4& color);
  // A cylinder of radius 1 from y = 0 to y = 1, placed by `m`, with `sides` faces and caps.
  void Cylinder(const glm::mat4& m, const Vector4& color, int sides = 10);
  // A sphere of radius 1 placed by `m`; `colorAt` may paint it by direction (the ball's panels).
  void Sphere(const glm::mat4& m, const Vector4& color, int rings = 12, int segments = 16,
              Vector4 (*colorAt)(const Vector3& direction, const Vector4& base) = nullptr);
  // A flat quad on the ground (y = height) between two corners, facing up.
  void GroundQuad(float x0, float z0, float x1, float z1, float height, const Vector4& color);
  // A ring on the ground: a band `width` wide around (cx, cz) at `radius`, from angle a0 to a1
  // (radians, 0 along +x towards +z).
  void GroundArc(float cx, float cz, float radius, float width, float a0, float a1, float height,
                 const Vector4& color, int segments = 48);
  // A quad with its own corners (counter-clockwise seen from the front) and uv.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector4& color,
            const Vector2& uvA = {0, 0}, const Vector2& uvB = {1, 0}, const Vector2& uvC = {1, 1},
            const Vector2& uvD = {0, 1});
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);

 private:
  std::vector<Vertex> vertices_;
};

Vertex MakeVertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Vector4& c);

// Placing matrices for the builders above.
inline glm::mat4 Translate(const Vector3& v) {
  return glm::translate(glm::mat4(1.0f), v);
}
inline glm::mat4 Scale(const Vector3& v) {
  return glm::scale(glm::mat4(1.0f), v);
}

}  // namespace tl
