// Meshes: vertices, normals and triangles in the mesh's own space, shared by handle between the
// content that makes them and the MeshFilter that shows one on an object. A behaviour that bends a
// mesh (a goal net around the ball) reads the arrays, changes them and writes them back; each write
// bumps `version`, which tells the renderer to upload the mesh again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/maths.h"

namespace tl {

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
  // A flat grid in the x-y plane of `width` × `height` units, centred on the origin, with
  // `columns` × `rows` cells and every normal along -z (towards a viewer in front of it).
  static std::shared_ptr<Mesh> Grid(std::string name, float width, float height, int columns, int rows);

  const std::string& name() const { return name_; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  // Three indices into `vertices` per triangle, wound clockwise seen from the side the normals face.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  size_t vertexCount() const { return vertices_.size(); }

  // Writing an array replaces it whole. Normals and triangles must match the vertices when the
  // renderer draws (one normal per vertex, indices below the vertex count); IsValid says whether
  // they do.
  void SetVertices(std::vector<Vector3> vertices);
  // Writes `vertices` in and hands the old array back in it: a mesh reshaped every frame (a net
  // the ball presses) keeps two buffers and allocates neither.
  void SwapVertices(std::vector<Vector3>& vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetTriangles(std::vector<uint32_t> triangles);
  // Per-vertex normals from the triangles (area-weighted), replacing the normals.
  void RecalculateNormals();
  bool IsValid() const;

  // Changes with every write; the renderer keeps the version it uploaded.
  uint32_t version() const { return version_; }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<uint32_t> triangles_;
  uint32_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Shows a mesh on its object, placed by the object's transform. The mesh may be shared by several
// filters; one bent through one filter is bent in all.
class MeshFilter final : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace tl
