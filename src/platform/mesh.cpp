/*
 * Builds flat grids, replaces a mesh's arrays, and derives or checks what depends on them. Each
 * write raises the version by one, so Grid returns a mesh already at version 3, and
 * RecalculateNormals adds one more through SetNormals. The writes don't compare the arrays with
 * each other, so these may disagree between calls until IsValid is asked.
 */
#include "platform/mesh.h"

#include <cassert>

namespace tl {

std::shared_ptr<Mesh> Mesh::Grid(std::string name, float width, float height, int columns, int rows) {
  assert(columns > 0 && rows > 0 && "Mesh::Grid needs at least one column and one row of cells");
  auto mesh = std::make_shared<Mesh>(std::move(name));
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<uint32_t> triangles;
  const int across = columns + 1;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const float x = -width * 0.5f + width * static_cast<float>(c) / static_cast<float>(columns);
      const float y = -height * 0.5f + height * static_cast<float>(r) / static_cast<float>(rows);
      vertices.emplace_back(x, y, 0.0f);
      normals.push_back(vec3::back);
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With 2 columns a row holds 3 vertices, so the cell at r = 1, c = 0 has i = 3 and up = 6,
      // giving triangles 3, 6, 4 and 4, 6, 7.
      const auto i = static_cast<uint32_t>(r * across + c);
      const auto up = static_cast<uint32_t>(i + across);
      // Clockwise seen from -z (left-handed, y up).
      triangles.insert(triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
    }
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  ++version_;
}

void Mesh::SwapVertices(std::vector<Vector3>& vertices) {
  vertices_.swap(vertices);
  ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), vec3::zero);
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Clockwise winding in a left-handed frame: (b - a) × (c - a) points towards the viewer's side.
    const Vector3 face = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // Left unnormalised: the cross product's length is twice the triangle's area, which gives
    // larger faces more weight.
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // A vertex in no triangle, or whose faces cancel out, keeps a zero normal.
  for (Vector3& n : normals) n = Normalize(n);
  SetNormals(std::move(normals));
}

bool Mesh::IsValid() const {
  // A mesh with all arrays empty passes.
  if (normals_.size() != vertices_.size() || triangles_.size() % 3 != 0) return false;
  for (uint32_t index : triangles_)
    if (index >= vertices_.size()) return false;
  return true;
}

}  // namespace tl
