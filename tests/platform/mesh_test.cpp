// Meshes: the grid the nets are made from, its normals and winding, and the checks the renderer
// relies on before it uploads a mesh.
#include "platform/mesh.h"

#include <gtest/gtest.h>

#include "support/expect_vector.h"

namespace tl {
namespace {

TEST(Mesh, AGridHasOneVertexPerCornerFacingMinusZAndTrianglesWoundToMatch) {
  MeshPtr grid = Mesh::Grid("net", 4.0f, 2.0f, 2, 1);
  ASSERT_EQ(grid->vertexCount(), 6u);
  ExpectNear(grid->vertices().front(), {-2.0f, -1.0f, 0.0f});
  ExpectNear(grid->vertices().back(), {2.0f, 1.0f, 0.0f});
  EXPECT_EQ(grid->triangles().size(), 2u * 2u * 3u);
  EXPECT_TRUE(grid->IsValid());
  for (const Vector3& n : grid->normals()) ExpectNear(n, vec3::back);

  // The normals the triangles give point the same way as the ones the grid was made with.
  const std::vector<Vector3> made = grid->normals();
  grid->RecalculateNormals();
  for (size_t i = 0; i < made.size(); ++i) ExpectNear(grid->normals()[i], made[i]);
}

TEST(Mesh, EveryWriteBumpsTheVersionAndMismatchedArraysAreNotValid) {
  MeshPtr grid = Mesh::Grid("net", 1.0f, 1.0f, 1, 1);
  const uint32_t before = grid->version();
  std::vector<Vector3> moved = grid->vertices();
  moved[0].z = 0.3f;
  grid->SetVertices(moved);
  EXPECT_GT(grid->version(), before);
  EXPECT_TRUE(grid->IsValid());

  grid->SetNormals({vec3::back});
  EXPECT_FALSE(grid->IsValid()) << "one normal per vertex";
  grid->RecalculateNormals();
  EXPECT_TRUE(grid->IsValid());
  grid->SetTriangles({0, 1, 4});
  EXPECT_FALSE(grid->IsValid()) << "an index past the last vertex";
  grid->SetTriangles({0, 1});
  EXPECT_FALSE(grid->IsValid()) << "three indices per triangle";
}

}  // namespace
}  // namespace tl
