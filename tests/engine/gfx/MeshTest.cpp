/*
 * Checks that a mesh keeps its streams, triangles and bounds consistent while they are replaced,
 * refused, cleared or copied. Each test starts from the same quad, directly or as a source to
 * copy, and looks at what a change did to the rest. The vertex count ties the parts together: a
 * filled stream must match it, indices must stay below it, and changing it drops the data that
 * depended on it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gfx/Mesh.h"

namespace {
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::Mesh;

// A unit quad: four vertices, two triangles.
Mesh Quad() {
  Mesh mesh;
  // Vertices go first, because the streams and indices that follow are checked against their
  // count.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh.SetNormals(std::vector<glm::vec3>(4, {0, 0, -1}));
  mesh.SetColors(std::vector<Color32>(4, {255, 0, 0, 255}));
  // Both triangles wind the same way: the cross product of their edges points along (0, 0, -1),
  // like the normals.
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(MeshTest, StreamsAndTrianglesAreKept) {
  const Mesh mesh = Quad();
  EXPECT_EQ(mesh.VertexCount(), 4);
  EXPECT_EQ(mesh.Uv()[2], glm::vec2(1, 1));
  EXPECT_EQ(mesh.Normals().size(), 4u);
  EXPECT_EQ(mesh.Colors()[3], (Color32{255, 0, 0, 255}));
  EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh.GetBounds().min, glm::vec3(0, 0, 0));
  EXPECT_EQ(mesh.GetBounds().max, glm::vec3(1, 1, 0));
  // Nothing has been uploaded yet: every stream waits for the GPU.
  EXPECT_EQ(mesh.DirtyStreams(), Mesh::kPositions | Mesh::kUv | Mesh::kNormals | Mesh::kColors | Mesh::kIndices);
}

TEST(MeshTest, FloatColoursArePackedToBytes) {
  Mesh mesh = Quad();
  // The vector type is spelled out to pick the float overload of SetColors. A channel is clamped
  // to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 2 gives 255 and -1 gives 0.
  mesh.SetColors(std::vector<glm::vec4>{{1, 0.5f, 0, 1}, {2, -1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}});
  EXPECT_EQ(mesh.Colors()[0], (Color32{255, 128, 0, 255}));
  EXPECT_EQ(mesh.Colors()[1], (Color32{255, 0, 0, 0}));  // clamped
}

TEST(MeshTest, SameVertexCountKeepsTheOtherStreams) {
  Mesh mesh = Quad();
  // Still four vertices, so the other streams and the indices stay valid and are kept; the bounds
  // follow the new positions.
  mesh.SetVertices({{0, 0, 1}, {0, 2, 1}, {2, 2, 1}, {2, 0, 1}});
  EXPECT_EQ(mesh.Uv().size(), 4u);
  EXPECT_EQ(mesh.Colors().size(), 4u);
  EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
  EXPECT_EQ(mesh.GetBounds().max, glm::vec3(2, 2, 1));
}

TEST(MeshTest, NewVertexCountDropsTheOtherStreamsAndTriangles) {
  Mesh mesh = Quad();
  // With three vertices the quad's index 3 would point past the end, and four-entry streams would
  // no longer match.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_EQ(mesh.VertexCount(), 3);
  EXPECT_TRUE(mesh.Uv().empty());
  EXPECT_TRUE(mesh.Normals().empty());
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_TRUE(mesh.GetTriangles(0).empty());
}

TEST(MeshTest, StreamOfTheWrongLengthIsRefused) {
  Mesh mesh = Quad();
  LogCapture log;
  mesh.SetUv({{0, 0}});
  // Too long is refused just as too short is, with one error for each call.
  mesh.SetColors(std::vector<Color32>(5));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1 texture coordinates for 4 vertices"));
  EXPECT_EQ(mesh.Uv().size(), 4u);
  EXPECT_EQ(mesh.Colors()[0], (Color32{255, 0, 0, 255}));
  mesh.SetColors(std::vector<Color32>{});  // empty clears the stream
  EXPECT_TRUE(mesh.Colors().empty());
}

TEST(MeshTest, SubMeshesHoldTheirOwnTriangles) {
  Mesh mesh = Quad();
  mesh.SetSubMeshCount(2);
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);  // kept
  EXPECT_TRUE(mesh.GetTriangles(1).empty());   // new
  ASSERT_TRUE(mesh.SetTriangles({2, 3, 0}, 1));
  EXPECT_EQ(mesh.GetTriangles(1), (std::vector<uint32_t>{2, 3, 0}));
  // Reading a sub-mesh out of range, above or below, gives an empty list, whereas setting one is
  // an error.
  EXPECT_TRUE(mesh.GetTriangles(2).empty());
  EXPECT_TRUE(mesh.GetTriangles(-1).empty());
  mesh.SetSubMeshCount(1);
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
}

TEST(MeshTest, BadTrianglesAreRefusedAndThePreviousKept) {
  struct Case {
    const char* what;
    std::vector<uint32_t> indices;
    int subMesh;
    const char* message;
  };
  const Case cases[] = {
      {"sub-mesh past the count", {0, 1, 2}, 2, "no sub-mesh 2"},
      {"negative sub-mesh", {0, 1, 2}, -1, "no sub-mesh -1"},
      {"not whole triangles", {0, 1, 2, 3}, 0, "are not whole triangles"},
      {"index past the vertices", {0, 1, 4}, 1, "index 4 in sub-mesh 1 is past the 4 vertices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesh mesh = Quad();
    // Two sub-meshes make 0 and 1 valid, so 2 is the first index past the count. Sub-mesh 1 starts
    // empty, which shows whether a refused call left anything behind.
    mesh.SetSubMeshCount(2);
    LogCapture log;
    EXPECT_FALSE(mesh.SetTriangles(c.indices, c.subMesh));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
  }
}

TEST(MeshTest, ClearLeavesOneEmptySubMesh) {
  Mesh mesh = Quad();
  mesh.SetSubMeshCount(3);
  // Goes from three sub-meshes to one, not to none, so sub-mesh 0 exists even in an empty mesh.
  mesh.Clear();
  EXPECT_EQ(mesh.VertexCount(), 0);
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_TRUE(mesh.GetTriangles(0).empty());
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_EQ(mesh.GetBounds().Size(), glm::vec3(0));
}

TEST(MeshTest, CopyHasTheSameDataAndItsOwnLife) {
  const Mesh original = Quad();
  const Mesh copy(original);
  EXPECT_EQ(copy.Vertices(), original.Vertices());
  EXPECT_EQ(copy.GetTriangles(0), original.GetTriangles(0));
  // The copy has its own data to upload, so it must not start out marked as up to date.
  EXPECT_NE(copy.DirtyStreams(), 0u);
}

}  // namespace
