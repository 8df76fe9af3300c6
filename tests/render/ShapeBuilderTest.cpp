/*
 * Checks the geometry, light and texture coordinates that each block shape adds to a mesh. Some
 * tests build one cell straight from the map through its block, others build a whole chunk and
 * read the result from ChunkBuilder, and the previews need no map at all. The expectations lean on
 * a fixed layout: four vertices per face, faces in the order front, back, right, left, top,
 * bottom, and one index list per atlas. Vertices are in chunk coordinates with the cell's centre
 * on whole numbers, so world y 20 appears as 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "render/ChunkBuilder.h"
#include "render/CrossBuilder.h"
#include "render/CubeBuilder.h"
#include "render/RenderTestWorld.h"

namespace {

using render::ChunkBuilder;
using render::MeshBuilder;
using render_test::TestWorld;
using world::Vector3i;

struct Cell {
  const char* block;
  Vector3i pos;
};

// The mesh of one cell built on its own, straight from the map.
MeshBuilder BuildCell(const TestWorld& world, const Vector3i& pos, bool onlyLight = false) {
  // A new builder for each call, so indices start at 0 and nothing is left from another cell. The
  // cell must not be empty, because its block is called without a check.
  MeshBuilder mesh;
  const world::BlockData cell = world.map.GetBlock(pos);
  // The local position places the vertices, while the world position finds the neighbours and
  // their light in the map.
  cell.block->Build(world::Chunk::ToLocalPosition(pos), pos, world.map, mesh, onlyLight);
  return mesh;
}

std::vector<glm::vec3> FaceNormals(const MeshBuilder& mesh) {
  std::vector<glm::vec3> normals;
  // Takes one normal per quad, which is enough because a face's four vertices share it.
  for (size_t i = 0; i < mesh.GetNormals().size(); i += 4) normals.push_back(mesh.GetNormals()[i]);
  return normals;
}

TEST(ShapeBuilderTest, FaceCullingPerShape) {
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    Vector3i probe;
    // The comparison is ordered, so a face in the wrong place fails just as a missing one does.
    std::vector<glm::vec3> faces;  // normals of the probe's faces, in face order
  };
  const glm::vec3 front(0, 0, 1), back(0, 0, -1), right(1, 0, 0), left(-1, 0, 0), top(0, 1, 0), bottom(0, -1, 0);
  const Vector3i p(5, 20, 5);
  const std::vector<glm::vec3> all = {front, back, right, left, top, bottom};
  // Lists the six neighbours but not the probe itself. A case that leaves the probe empty gets a
  // stone there before the build.
  const auto around = [&](const char* block) {
    std::vector<Cell> cells;
    for (const Vector3i& d : world::Vector3i::directions) cells.push_back({block, p + d});
    return cells;
  };
  // The rules in the table: an opaque cube hides the cube face against it, an alpha cube hides
  // none, not even that of another alpha cube. Water hides the faces between water cells and loses
  // sides against stone, but keeps its top under stone. A cactus keeps its sides even against
  // stone, because they are pulled in from the cell's edge, and loses its top or bottom against
  // stone or another cactus.
  const std::vector<Case> cases = {
      {"cube in open air", {{"Stone", p}}, p, all},
      {"cube beside a cube", {{"Stone", p}, {"Dirt", p + Vector3i::right}}, p, {front, back, left, top, bottom}},
      {"cube under opaque cubes all round", around("Stone"), p, {}},
      {"cube under alpha cubes all round", around("Glass"), p, all},
      {"cube beside a liquid, a cactus, a plant",
       {{"Water", p + Vector3i::right}, {"Cactus", p + Vector3i::up}, {"Flower", p + Vector3i::forward}},
       p,
       all},
      {"alpha cube beside an alpha cube", {{"Glass", p}, {"Glass", p + Vector3i::left}}, p, all},
      {"alpha cube beside an opaque cube",
       {{"Glass", p}, {"Stone", p + Vector3i::left}},
       p,
       {front, back, right, top, bottom}},
      {"opaque cube beside an alpha cube", {{"Stone", p}, {"Glass", p + Vector3i::left}}, p, all},
      {"water beside water", {{"Water", p}, {"Water", p + Vector3i::right}}, p, {front, back, left, top, bottom}},
      {"water under stone keeps its top", {{"Water", p}, {"Stone", p + Vector3i::up}}, p, all},
      {"water under water", {{"Water", p}, {"Water", p + Vector3i::up}}, p, {front, back, right, left, bottom}},
      {"water beside stone", {{"Water", p}, {"Stone", p + Vector3i::back}}, p, {front, right, left, top, bottom}},
      {"water above air keeps its bottom", {{"Water", p}}, p, all},
      {"water above a plant", {{"Water", p}, {"Flower", p + Vector3i::down}}, p, {front, back, right, left, top}},
      {"cactus on a cactus", {{"Cactus", p}, {"Cactus", p + Vector3i::down}}, p, {front, back, right, left, top}},
      {"cactus under a cactus", {{"Cactus", p}, {"Cactus", p + Vector3i::up}}, p, {front, back, right, left, bottom}},
      {"cactus under an alpha cube", {{"Cactus", p}, {"Glass", p + Vector3i::up}}, p, all},
      {"cactus under stone, sides against stone",
       [&] {
         auto cells = around("Stone");
         // Adds the probe explicitly, or it would be filled with the default stone.
         cells.push_back({"Cactus", p});
         return cells;
       }(),
       p,
       {front, back, right, left}},
  };
  for (const Case& c : cases) {
    // A new world per case, since blocks left by an earlier case would hide faces.
    TestWorld world;
    for (const Cell& cell : c.cells) world.Set(cell.block, cell.pos);
    if (world.map.GetBlock(c.probe).IsEmpty()) world.Set("Stone", c.probe);
    const MeshBuilder mesh = BuildCell(world, c.probe);
    EXPECT_EQ(FaceNormals(mesh), c.faces) << c.name;
    EXPECT_EQ(mesh.GetVertices().size(), c.faces.size() * 4) << c.name;
    // One colour per vertex, which is what lets a later light rebuild replace the colours alone.
    EXPECT_EQ(mesh.GetColors().size(), mesh.GetVertices().size()) << c.name;
  }
}

TEST(ShapeBuilderTest, SingleCubeCountsAndTwoCubesSideBySideInAChunk) {
  TestWorld world;
  world.Set("Stone", {3, 20, 3});
  ChunkBuilder::Build(world.ChunkAt({0, 1, 0}), false);
  // The next Build overwrites the data behind GetMeshData, so everything about the single cube is
  // checked before the second one is built.
  const MeshBuilder& one = ChunkBuilder::GetMeshData();
  EXPECT_EQ(one.GetVertices().size(), 24u);
  // 6 faces x 2 triangles x 3 indices.
  EXPECT_EQ(one.GetIndexLists()[0].size(), 36u);
  EXPECT_EQ(one.GetColors().size(), 24u);
  world.Set("Dirt", {3, 20, 4});
  ChunkBuilder::Build(world.ChunkAt({0, 1, 0}), false);
  // Each cube loses the face it shares with the other: 2 x 5 x 4 = 40.
  EXPECT_EQ(ChunkBuilder::GetMeshData().GetVertices().size(), 40u);
}

TEST(ShapeBuilderTest, ChunkEdgeFacesTowardAMissingChunkAreDrawnAndTowardAFullOneHidden) {
  TestWorld world;
  // x 15 is the last column of chunk x 0, so the +x neighbour at 16 lies in a chunk that does not
  // exist yet.
  world.Set("Stone", {15, 20, 3});
  EXPECT_EQ(BuildCell(world, {15, 20, 3}).GetVertices().size(), 24u);
  // Set first creates the chunk at x 16, and the stone in it then hides the +x face across the
  // border.
  world.Set("Stone", {16, 20, 3});
  EXPECT_EQ(FaceNormals(BuildCell(world, {15, 20, 3})).size(), 5u);
}

TEST(ShapeBuilderTest, CrossAlwaysHasSixteenVerticesLitByItsOwnCell) {
  TestWorld world;
  const Vector3i p(4, 20, 4);
  // Opaque cubes on all six sides would hide every face of a cube, but a cross is not culled by
  // its neighbours.
  for (const Vector3i& d : world::Vector3i::directions) world.Set("Stone", p + d);
  world.Set("Flower", p);
  world.map.GetLightmap().SetLight(9, p);
  // A brighter neighbour as a decoy: if the cross mixed in light from around it, its colours would
  // rise above level 9.
  world.map.GetLightmap().SetLight(15, p + Vector3i::up);
  const MeshBuilder mesh = BuildCell(world, p);
  EXPECT_EQ(mesh.GetVertices().size(), 16u);
  // The flower's atlas is 1. Its 24 indices make 8 triangles over 16 vertices.
  EXPECT_EQ(mesh.GetIndexLists()[1].size(), 24u);
  ASSERT_EQ(mesh.GetColors().size(), 16u);
  // Block level 9 fills red, green and blue. Alpha carries the sun level, which reads 1 where no
  // sun was set.
  for (const engine::Color32& c : mesh.GetColors())
    EXPECT_EQ(c, engine::Color32::FromVec4({9 / 15.0f, 9 / 15.0f, 9 / 15.0f, 1 / 15.0f}));
}

TEST(ShapeBuilderTest, FacesGoToTheirAtlasListAndUseTheShapeCorners) {
  TestWorld world;
  world.Set("Marble", {2, 20, 2});
  world.Set("Cactus", {6, 20, 2});
  ChunkBuilder::Build(world.ChunkAt({0, 1, 0}), false);
  const MeshBuilder& mesh = ChunkBuilder::GetMeshData();
  ASSERT_GE(mesh.GetIndexListCount(), 3);
  EXPECT_EQ(mesh.GetIndexLists()[2].size(), 36u);  // marble
  EXPECT_EQ(mesh.GetIndexLists()[0].size(), 36u);  // cactus
  // The marble cell comes first (x order); the cactus's front face is pulled in to 7/16.
  EXPECT_EQ(mesh.GetVertices()[24], glm::vec3(6 - 0.5f, 4 - 0.5f, 2 + 0.4375f));
  EXPECT_EQ(mesh.GetVertices()[0], glm::vec3(2 - 0.5f, 4 - 0.5f, 2 + 0.5f));
}

TEST(ShapeBuilderTest, EveryTriangleFacesOutAlongItsNormalAndLiquidFacesAlsoFaceIn) {
  TestWorld world;
  world.Set("Stone", {2, 20, 2});
  world.Set("Cactus", {5, 20, 2});
  world.Set("Water", {8, 20, 2});
  world.Set("Flower", {11, 20, 2});
  ChunkBuilder::Build(world.ChunkAt({0, 1, 0}), false);
  const MeshBuilder& mesh = ChunkBuilder::GetMeshData();
  int outward = 0, inwardLiquid = 0;
  for (int list = 0; list < mesh.GetIndexListCount(); ++list) {
    const auto& indices = mesh.GetIndexLists()[list];
    for (size_t i = 0; i < indices.size(); i += 3) {
      const glm::vec3 a = mesh.GetVertices()[indices[i]];
      const glm::vec3 b = mesh.GetVertices()[indices[i + 1]];
      const glm::vec3 c = mesh.GetVertices()[indices[i + 2]];
      // Clockwise seen from outside in a left-handed space: (b - a) × (c - a) points out.
      const float facing = glm::dot(glm::cross(b - a, c - a), mesh.GetNormals()[indices[i]]);
      // The shapes stand three cells apart and reach at most half a cell from their centres, so a
      // corner with x between 7.5 and 8.5 belongs to the water at x 8.
      const bool liquid = std::abs(a.x - 8.0f) <= 0.5f;
      if (facing > 0.0f)
        ++outward;
      else if (facing < 0.0f && liquid)
        ++inwardLiquid;
      else
        ADD_FAILURE() << "triangle " << i << " of list " << list << " faces in";
    }
  }
  // Stone, cactus and water have 12 outward triangles each, and the flower adds its 8.
  EXPECT_EQ(outward, 3 * 12 + 8);
  // The water's 12 triangles come a second time with reversed winding on the same vertices.
  EXPECT_EQ(inwardLiquid, 12) << "every liquid face seen from inside too";
}

TEST(ShapeBuilderTest, TheSeaSurfaceShowsFromBelowOnTheSameCornersAndColours) {
  TestWorld world;
  const Vector3i p(4, 20, 4);
  world.Set("Water", p);
  // Water below hides the bottom face, leaving five faces with the top as the last of them.
  world.Set("Water", p + Vector3i::down);
  // Direct sun down to the cell just above the surface, so the colours compared are not all those
  // of unlit cells.
  world.map.GetSunLightmap().SetSunHeight(p.y + 1, p.x, p.z);
  const MeshBuilder full = BuildCell(world, p);
  const MeshBuilder light = BuildCell(world, p, true);
  // The triangles for the view from below reuse the top's vertices. Extra vertices would need
  // extra colours, and the light-only build would have to add them as well.
  EXPECT_EQ(light.GetColors(), full.GetColors()) << "a light rebuild still matches the vertices";
  EXPECT_EQ(full.GetColors().size(), full.GetVertices().size());
  // The top quad, wound clockwise as seen from below: its triangles' cross products point down.
  const auto faces = FaceNormals(full);
  // The position among the faces, here 4. A missing top would give the end of the list, which the
  // next check catches.
  const size_t top = std::find(faces.begin(), faces.end(), glm::vec3(0, 1, 0)) - faces.begin();
  ASSERT_LT(top, faces.size());
  const auto& indices = full.GetIndexLists()[1];
  int downward = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    // Dividing a vertex index by four gives its face: vertices 16 to 19 belong to face 4.
    if (indices[i] / 4 != top) continue;
    const glm::vec3 a = full.GetVertices()[indices[i]], b = full.GetVertices()[indices[i + 1]],
                    c = full.GetVertices()[indices[i + 2]];
    if (glm::cross(b - a, c - a).y < 0.0f) ++downward;
  }
  // Two of the top's four triangles face down; the other two face up and are not counted.
  EXPECT_EQ(downward, 2);
}

TEST(ShapeBuilderTest, TurnedCubeShowsItsFrontTileOnTheFaceItLooksAt) {
  TestWorld world;
  // The cast holds because the test block set declares Stone as a CubeBlock.
  const auto& stone = static_cast<const blocks::CubeBlock&>(*world.Get("Stone"));
  const std::pair<world::BlockDirection, glm::vec3> cases[] = {{world::BlockDirection::Z_PLUS, {0, 0, 1}},
                                                               {world::BlockDirection::X_PLUS, {1, 0, 0}},
                                                               {world::BlockDirection::Z_MINUS, {0, 0, -1}},
                                                               {world::BlockDirection::X_MINUS, {-1, 0, 0}}};
  for (const auto& [direction, normal] : cases) {
    // Replaces the stone of the round before, so the cell stays alone and all six faces are there.
    world.Set("Stone", {4, 20, 4}, direction);
    const MeshBuilder mesh = BuildCell(world, {4, 20, 4});
    // This is the index of the face's first vertex and not a face number, so it can be used
    // directly as an offset into the texture coordinates.
    const auto face = std::find(mesh.GetNormals().begin(), mesh.GetNormals().end(), normal) - mesh.GetNormals().begin();
    const blocks::TexCoords front = stone.ToTexCoords(1);
    EXPECT_TRUE(std::equal(front.begin(), front.end(), mesh.GetUv().begin() + face)) << static_cast<int>(direction);
    const blocks::TexCoords top = stone.ToTexCoords(5);
    // The top is the fifth face and starts at vertex 16. A turn about the vertical axis leaves its
    // tile and its corners as they were.
    EXPECT_TRUE(std::equal(top.begin(), top.end(), mesh.GetUv().begin() + 16)) << "top stays";
  }
}

TEST(ShapeBuilderTest, PreviewsHoldTheWholeShapeInListZeroLitBySun) {
  TestWorld world;
  struct Case {
    const char* block;
    size_t vertices;
    size_t indices;
  };
  for (const Case& c : {Case{"Stone", 24, 36}, Case{"Cactus", 24, 36}, Case{"Water", 24, 36}, Case{"Flower", 16, 24},
                        Case{"Glass", 24, 36}}) {
    // Built without a map: there are no neighbours to hide a face and no light to read.
    const MeshBuilder mesh = world.Get(c.block)->Build();
    EXPECT_EQ(mesh.GetVertices().size(), c.vertices) << c.block;
    EXPECT_EQ(mesh.GetNormals().size(), c.vertices) << c.block;
    EXPECT_EQ(mesh.GetUv().size(), c.vertices) << c.block;
    // One list even for Water, Flower and Glass, whose atlas is 1, so a preview can be drawn with
    // a single material.
    ASSERT_EQ(mesh.GetIndexListCount(), 1) << c.block;
    // Water has 36 indices here, so a preview leaves out the triangles seen from inside.
    EXPECT_EQ(mesh.GetIndexLists()[0].size(), c.indices) << c.block;
    // No block light and full sun, which is kept in alpha.
    EXPECT_EQ(mesh.GetColors(), std::vector<engine::Color32>(c.vertices, {0, 0, 0, 255})) << c.block;
  }
  const auto& stone = static_cast<const blocks::CubeBlock&>(*world.Get("Stone"));
  const MeshBuilder preview = stone.Build();
  const blocks::TexCoords front = stone.ToTexCoords(1);
  EXPECT_EQ(preview.GetNormals()[0], glm::vec3(0, 0, 1));
  EXPECT_TRUE(std::equal(front.begin(), front.end(), preview.GetUv().begin()));
  // The preview's vertices start at 0, so the shape's index table must come through without any
  // shift.
  EXPECT_EQ(
      render::CrossBuilder::Build(static_cast<const blocks::CrossBlock&>(*world.Get("Flower"))).GetIndexLists()[0],
      std::vector<uint32_t>(render::CrossBuilder::indices.begin(), render::CrossBuilder::indices.end()));
}

TEST(ShapeBuilderTest, BlocksAtTheWorldFloorGetNoGeometry) {
  TestWorld world;
  // A full row of stones at y 0, which would give many faces if the floor were drawn.
  for (int x = 0; x < 16; ++x) world.Set("Stone", {x, 0, 3});
  world.Set("Stone", {0, 1, 3});
  ChunkBuilder::Build(world.ChunkAt({0, 0, 0}), false);
  // The floor stone gets no faces itself but still hides the bottom of the cube resting on it.
  EXPECT_EQ(FaceNormals(ChunkBuilder::GetMeshData()).size(), 5u);  // only the cell at y 1, resting on y 0
}

}  // namespace
