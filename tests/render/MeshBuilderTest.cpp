/*
 * Checks how the mesh builder collects quads and hands them to an engine mesh. Indices go into one
 * list per material and are shifted by the number of vertices collected so far, so a face's
 * indices must be added before its vertices. ToMesh turns each list into a submesh and leaves the
 * builder empty but with the same number of lists, ready for the next build.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/gfx/Mesh.h"
#include "render/MeshBuilder.h"

namespace {

using render::MeshBuilder;
using Ints = std::vector<uint32_t>;

// Adds a unit square in the z = 0 plane. Indices come first: after the vertices they would start
// four too high and point past the quad.
void AddQuad(MeshBuilder& mesh, int material) {
  const std::array<glm::vec3, 4> corners = {glm::vec3(0, 0, 0), {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  mesh.AddFaceIndices(material);
  mesh.AddVertices(corners, glm::vec3(0));
}

TEST(MeshBuilderTest, FirstQuadOfAtlasTwoMakesThreeListsWithTheQuadInTheLast) {
  MeshBuilder mesh;
  AddQuad(mesh, 2);
  ASSERT_EQ(mesh.GetIndexListCount(), 3);
  EXPECT_TRUE(mesh.GetIndices(0).empty());
  EXPECT_TRUE(mesh.GetIndices(1).empty());
  EXPECT_EQ(mesh.GetIndices(2), (Ints{2, 1, 0, 3, 2, 0}));
}

TEST(MeshBuilderTest, IndicesCountFromTheVerticesAlreadyCollected) {
  MeshBuilder mesh;
  AddQuad(mesh, 2);
  AddQuad(mesh, 0);
  // The first quad took vertices 0 to 3, so the pattern 2 1 0 3 2 0 moves up by 4. Going back to
  // material 0 must not shrink the three lists.
  EXPECT_EQ(mesh.GetIndices(0), (Ints{6, 5, 4, 7, 6, 4}));
  EXPECT_EQ(mesh.GetIndexListCount(), 3);

  MeshBuilder ten;
  ten.AddVertices(std::vector<glm::vec3>(10), glm::vec3(0));
  // The shift is the vertex count itself, here 10, and not a count of faces.
  ten.AddIndices(0, std::array<int32_t, 3>{2, 1, 0});
  EXPECT_EQ(ten.GetIndices(0), (Ints{12, 11, 10}));
}

TEST(MeshBuilderTest, VerticesTakeTheOffsetAndColoursTheirCount) {
  MeshBuilder mesh;
  mesh.AddVertices(std::array<glm::vec3, 2>{glm::vec3(0.5f, -0.5f, 0), {0, 0, 0.5f}}, glm::vec3(3, 4, 5));
  EXPECT_EQ(mesh.GetVertices(), (std::vector<glm::vec3>{{3.5f, 3.5f, 5}, {3, 4, 5.5f}}));
  const engine::Color32 c{51, 51, 51, 255};
  // A count of zero or below adds nothing, so a caller need not check it first.
  mesh.AddColors(c, 0);
  mesh.AddColors(c, -4);
  EXPECT_TRUE(mesh.GetColors().empty());
  mesh.AddColors(c, 3);
  mesh.AddFaceColor(c);
  mesh.AddColor(c);
  // 3 by count, 4 for the face and 1 single colour.
  EXPECT_EQ(mesh.GetColors().size(), 8u);
}

TEST(MeshBuilderTest, ClearEmptiesEverythingButKeepsTheNumberOfLists) {
  MeshBuilder mesh;
  AddQuad(mesh, 3);
  mesh.AddFaceColor({255, 255, 255, 255});
  mesh.Clear();
  EXPECT_TRUE(mesh.GetVertices().empty());
  EXPECT_TRUE(mesh.GetColors().empty());
  // Material 3 needed lists 0 to 3, and all four stay after clearing.
  EXPECT_EQ(mesh.GetIndexListCount(), 4);
  EXPECT_TRUE(mesh.GetIndices(3).empty());
}

TEST(MeshBuilderTest, ToMeshOfAnEmptyBuilderDropsTheMesh) {
  MeshBuilder mesh;
  // Null comes back even when a mesh was passed in, which tells the caller that there is nothing
  // to draw.
  EXPECT_EQ(mesh.ToMesh(std::make_shared<engine::Mesh>()), nullptr);
  EXPECT_EQ(mesh.ToMesh(nullptr), nullptr);
}

TEST(MeshBuilderTest, ToMeshWritesStreamsAndOneSubMeshPerListIntoTheGivenMesh) {
  MeshBuilder mesh;
  AddQuad(mesh, 1);
  mesh.AddNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  mesh.AddTexCoords(std::vector<glm::vec2>(4, glm::vec2(0.5f)));
  mesh.AddFaceColor({255, 255, 255, 0});
  auto given = std::make_shared<engine::Mesh>();
  // Nine old vertices make sure that the four new ones replace the mesh's content and are not
  // appended to it.
  given->SetVertices(std::vector<glm::vec3>(9));
  const auto written = mesh.ToMesh(given);
  ASSERT_EQ(written, given);
  EXPECT_EQ(written->VertexCount(), 4);
  EXPECT_EQ(written->Normals().size(), 4u);
  EXPECT_EQ(written->Uv().size(), 4u);
  ASSERT_EQ(written->Colors().size(), 4u);
  EXPECT_EQ(written->Colors()[0], (engine::Color32{255, 255, 255, 0}));
  ASSERT_EQ(written->SubMeshCount(), 2);
  EXPECT_TRUE(written->GetTriangles(0).empty());
  EXPECT_EQ(written->GetTriangles(1), (std::vector<uint32_t>{2, 1, 0, 3, 2, 0}));
  // The streams went to the mesh: the builder is empty, ready for the next build.
  EXPECT_TRUE(mesh.GetVertices().empty());
  EXPECT_TRUE(mesh.GetColors().empty());
  EXPECT_EQ(mesh.GetIndexListCount(), 2);
  EXPECT_TRUE(mesh.GetIndices(1).empty());
}

// Rebuilding one mesh trades storage between it and the builder: after the first two builds of the same size no
// stream is allocated again.
TEST(MeshBuilderTest, RebuildsOfOneMeshReuseTheStorageOfTheBuildBefore) {
  MeshBuilder builder;
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<const glm::vec3*> storage;
  for (int build = 0; build < 4; ++build) {
    AddQuad(builder, 0);
    AddQuad(builder, 0);
    // The mesh is handed in and comes back, null on the first round, when ToMesh has to make one.
    mesh = builder.ToMesh(std::move(mesh));
    ASSERT_EQ(mesh->VertexCount(), 8);
    EXPECT_EQ(mesh->GetTriangles(0), (Ints{2, 1, 0, 3, 2, 0, 6, 5, 4, 7, 6, 4}));
    storage.push_back(mesh->Vertices().data());
  }
  // Two buffers take turns: build 0 puts the first into the mesh, build 1 puts in the second and
  // returns the first to the builder, so build 2 writes into the first again and build 3 into the
  // second.
  EXPECT_EQ(storage[2], storage[0]);
  EXPECT_EQ(storage[3], storage[1]);
}

}  // namespace
