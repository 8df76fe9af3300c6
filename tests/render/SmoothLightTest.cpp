#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "blocks/CubeFace.h"
#include "engine/gfx/Mesh.h"
#include "render/BuildUtils.h"
#include "render/ChunkBuilder.h"
#include "render/ChunkCells.h"
#include "render/CubeBuilder.h"
#include "render/LightPlan.h"
#include "render/RenderTestWorld.h"

namespace {

using blocks::CubeFace;
using render::BuildUtils;
using render::ChunkBuilder;
using render::MeshBuilder;
using render_test::TestWorld;
using world::Vector3i;

glm::vec4 Light(int block, int sun) { return {block / 15.0f, block / 15.0f, block / 15.0f, sun / 15.0f}; }
engine::Color32 Packed(int block, int sun) { return engine::Color32::FromVec4(Light(block, sun)); }

TEST(SmoothLightTest, CornerCellsFollowTheFaceAndTheCornerSigns) {
  struct Case {
    glm::vec3 vertex;
    CubeFace face;
    std::array<Vector3i, 4> cells;
  };
  const Case cases[] = {
      {{0.5f, 0.5f, -0.5f}, CubeFace::Top, {{{0, 1, 0}, {1, 1, 0}, {0, 1, -1}, {1, 1, -1}}}},
      {{-0.5f, -0.5f, 0.5f}, CubeFace::Bottom, {{{0, -1, 0}, {-1, -1, 0}, {0, -1, 1}, {-1, -1, 1}}}},
      {{0.5f, -0.5f, 0.5f}, CubeFace::Right, {{{1, 0, 0}, {1, -1, 0}, {1, 0, 1}, {1, -1, 1}}}},
      {{0.4375f, -0.5f, 0.5f}, CubeFace::Right, {{{1, 0, 0}, {1, -1, 0}, {1, 0, 1}, {1, -1, 1}}}},
      {{-0.5f, 0.5f, -0.5f}, CubeFace::Back, {{{0, 0, -1}, {-1, 0, -1}, {0, 1, -1}, {-1, 1, -1}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildUtils::CornerCells(c.vertex, c.face), c.cells);
}

TEST(SmoothLightTest, CellLightReadsBothMapsAlsoAtNegativeCoordinates) {
  TestWorld world;
  world.map.GetLightmap().SetLight(7, {-1, 5, -17});
  world.map.GetSunLightmap().SetLight(4, {-1, 5, -17});
  EXPECT_EQ(BuildUtils::GetBlockLight(world.map, {-1, 5, -17}), Light(7, 4));
  EXPECT_EQ(BuildUtils::GetBlockLight(world.map, {-1, 5, -16}), Light(1, 1));  // never lit reads 1
  world.map.GetSunLightmap().SetSunHeight(3, -1, -17);
  EXPECT_EQ(BuildUtils::GetBlockLight(world.map, {-1, 5, -17}), Light(7, 15));
}

TEST(SmoothLightTest, OpenSunlitAirGivesEveryCornerFullSunAndNoBlockLight) {
  TestWorld world;
  world.Set("Stone", {4, 20, 4});
  world.LightColumns();
  ChunkBuilder::Build(world.ChunkAt({0, 1, 0}), false);
  const auto& colors = ChunkBuilder::GetMeshData().GetColors();
  ASSERT_EQ(colors.size(), 24u);
  // The bottom face looks into the stone's own shadow column: sun only where the cells are lit.
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(colors[i], Packed(1, 15)) << i;
}

// The mesh keeps packed colours: packing the corner light must round exactly as Color32::FromVec4 does.
TEST(SmoothLightTest, PackedCornerColourEqualsTheCornerLightPacked) {
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b)
      for (int c = 0; c < 16; ++c)
        for (int d = 0; d < 16; ++d) {
          const auto level = [](int i) {
            return render::LightLevels{static_cast<uint8_t>(i), static_cast<uint8_t>(15 - i)};
          };
          for (const bool hidden : {false, true})
            ASSERT_EQ(BuildUtils::MixColor(level(a), level(b), level(c), level(d), hidden),
                      engine::Color32::FromVec4(BuildUtils::Mix(level(a), level(b), level(c), level(d), hidden)))
                << a << " " << b << " " << c << " " << d << " " << hidden;
        }
}

TEST(SmoothLightTest, TwoOpaqueEdgeCellsHideTheDiagonalCell) {
  TestWorld world;
  const Vector3i p(4, 20, 4);
  world.Set("Stone", p);
  const Vector3i a = p + Vector3i(0, 1, 0), b = p + Vector3i(1, 1, 0), c = p + Vector3i(0, 1, -1),
                 d = p + Vector3i(1, 1, -1);
  world.map.GetLightmap().SetLight(3, a);
  world.map.GetLightmap().SetLight(6, b);
  world.map.GetLightmap().SetLight(9, c);
  world.map.GetLightmap().SetLight(15, d);
  const glm::vec3 corner(0.5f, 0.5f, -0.5f);
  const glm::vec4 four = (Light(3, 1) + Light(6, 1) + Light(9, 1) + Light(15, 1)) / 4.0f;
  const glm::vec4 three = (Light(3, 1) + Light(6, 1) + Light(9, 1)) / 3.0f;
  EXPECT_EQ(BuildUtils::GetSmoothVertexLight(world.map, p, corner, CubeFace::Top), four);
  world.Set("Stone", b);
  EXPECT_EQ(BuildUtils::GetSmoothVertexLight(world.map, p, corner, CubeFace::Top), four) << "one edge cell";
  world.Set("Glass", c);
  EXPECT_EQ(BuildUtils::GetSmoothVertexLight(world.map, p, corner, CubeFace::Top), four) << "an alpha edge cell";
  world.Set("Dirt", c);
  EXPECT_EQ(BuildUtils::GetSmoothVertexLight(world.map, p, corner, CubeFace::Top), three);
  world.map.GetLightmap().SetLight(1, d);
  EXPECT_EQ(BuildUtils::GetSmoothVertexLight(world.map, p, corner, CubeFace::Top), three) << "d ignored";
}

// The same chunk built cell by cell straight from the map, as the rules read.
MeshBuilder BuildByHand(const world::Chunk& chunk, bool onlyLight) {
  MeshBuilder mesh;
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const blocks::Block* block = chunk.GetBlock(x, y, z).block;
        const Vector3i world = world::Chunk::ToWorldPosition(chunk.GetPosition(), {x, y, z});
        if (block && world.y >= 1) block->Build({x, y, z}, world, chunk.GetMap(), mesh, onlyLight);
      }
  return mesh;
}

void ExpectSameMesh(MeshBuilder built, MeshBuilder byHand) {
  EXPECT_EQ(built.GetVertices(), byHand.GetVertices());
  EXPECT_EQ(built.GetNormals(), byHand.GetNormals());
  EXPECT_EQ(built.GetUv(), byHand.GetUv());
  EXPECT_EQ(built.GetColors(), byHand.GetColors());
  for (int i = 0; i < byHand.GetIndexListCount(); ++i) EXPECT_EQ(built.GetIndices(i), byHand.GetIndices(i)) << i;
}

TEST(SmoothLightTest, ChunkBuildsMatchTheCellByCellBuildOnARealisticWorld) {
  TestWorld world;
  world.FillSurface();
  world.Set("Cactus", {3, 57, 3});
  world.Set("Glass", {9, 57, 12});
  for (const Vector3i chunkPos : {Vector3i(0, 3, 0), Vector3i(0, 2, 0), Vector3i(-1, 3, 1)}) {
    const world::Chunk& chunk = world.ChunkAt(chunkPos);
    ChunkBuilder::Build(chunk, false);
    const MeshBuilder full = ChunkBuilder::GetMeshData();
    ExpectSameMesh(full, BuildByHand(chunk, false));
    ASSERT_GT(full.GetVertices().size(), 0u);

    ChunkBuilder::Build(chunk, true);
    const MeshBuilder& light = ChunkBuilder::GetMeshData();
    EXPECT_EQ(light.GetColors(), full.GetColors());
    EXPECT_TRUE(light.GetVertices().empty());
    EXPECT_TRUE(light.GetNormals().empty());
    EXPECT_TRUE(light.GetUv().empty());
    for (int i = 0; i < light.GetIndexListCount(); ++i) EXPECT_TRUE(light.GetIndexLists()[i].empty());
  }
}

TEST(SmoothLightTest, LightOnlyBuildAfterALightChangeKeepsTheColourCount) {
  TestWorld world;
  world.FillSurface();
  const world::Chunk& chunk = world.ChunkAt({0, 3, 0});
  ChunkBuilder::Build(chunk, false);
  const std::vector<engine::Color32> before = ChunkBuilder::GetMeshData().GetColors();
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z) world.map.GetSunLightmap().SetSunHeight(64, x, z);
  ChunkBuilder::Build(chunk, true);
  const std::vector<engine::Color32>& after = ChunkBuilder::GetMeshData().GetColors();
  EXPECT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
}

TEST(SmoothLightTest, CheckerboardMatchesTheCellByCellBuild) {
  TestWorld world;
  world.FillCheckerboard();
  const world::Chunk& chunk = world.ChunkAt({0, 1, 0});
  ChunkBuilder::Build(chunk, false);
  const MeshBuilder full = ChunkBuilder::GetMeshData();
  EXPECT_EQ(full.GetVertices().size(), 2048u * 24u);
  ExpectSameMesh(full, BuildByHand(chunk, false));
}

// Each corner of each cube and cactus face against the per-corner rule, four reads of the map per corner: the
// chunk build reads each cell around a face once and shares it among the corners.
TEST(SmoothLightTest, ChunkCornersMatchThePerCornerRule) {
  TestWorld world;
  world.FillSurface();
  world.Set("Cactus", {3, 57, 3});
  const world::Chunk& chunk = world.ChunkAt({0, 3, 0});
  ChunkBuilder::Build(chunk, false);
  const MeshBuilder& mesh = ChunkBuilder::GetMeshData();
  const Vector3i origin = world::Chunk::ToWorldPosition(chunk.GetPosition(), Vector3i::zero);
  int checked = 0;
  for (size_t q = 0; q < mesh.GetVertices().size(); q += 4) {
    const glm::vec3 n = mesh.GetNormals()[q];
    const glm::vec3 centre = (mesh.GetVertices()[q] + mesh.GetVertices()[q + 2]) * 0.5f;
    const glm::vec3 cell = glm::round(centre - 0.5f * n);
    const Vector3i pos =
        origin + Vector3i(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
    if (!(render::CellFlagsOf(world.map.GetBlock(pos).block) & (render::kCube | render::kCactus))) continue;
    const auto f = std::find_if(render::CubeBuilder::normals.begin(), render::CubeBuilder::normals.end(),
                                [&](const auto& normals) { return normals[0] == n; }) -
                   render::CubeBuilder::normals.begin();
    for (size_t k = q; k < q + 4; ++k, ++checked)
      EXPECT_EQ(mesh.GetColors()[k], engine::Color32::FromVec4(BuildUtils::GetSmoothVertexLight(
                                         world.map, pos, mesh.GetVertices()[k] - cell, render::CubeBuilder::faces[f])))
          << pos.ToString() << " corner " << k - q;
  }
  EXPECT_GT(checked, 1000);
}

// A planned light rebuild gives exactly the colours of a light-only build that reads every block again: after light
// changes, and after a block changes in the chunk diagonal to it (whose edge cells shade corners but which no edit
// marks for a full rebuild here).
TEST(SmoothLightTest, PlannedLightRebuildEqualsTheLightOnlyBuild) {
  TestWorld world;
  world.FillSurface();
  world.Set("Cactus", {3, 57, 3});
  const world::Chunk& chunk = world.ChunkAt({0, 3, 0});
  render::LightPlan plan;
  const std::shared_ptr<engine::Mesh> mesh = ChunkBuilder::BuildChunk(nullptr, chunk, plan);
  ASSERT_TRUE(mesh);
  const auto expectUnplannedColours = [&](const char* after) {
    ChunkBuilder::Build(chunk, true);
    const std::vector<engine::Color32> unplanned = ChunkBuilder::GetMeshData().GetColors();
    ASSERT_TRUE(ChunkBuilder::BuildChunkLighting(*mesh, chunk, plan)) << after;
    EXPECT_EQ(mesh->Colors(), unplanned) << after;
    EXPECT_EQ(mesh->Colors(), ChunkBuilder::BuildChunk(nullptr, chunk)->Colors()) << after << ": as a full build";
  };
  const std::vector<engine::Color32> built = mesh->Colors();
  expectUnplannedColours("nothing changed");
  EXPECT_EQ(mesh->Colors(), built);

  // The -x face of (0, h(-1, 0) + 1, 0) has a lower -z corner that leaves out its diagonal cell once the cell
  // over the grass at (-1, h(-1, 0), -1) is opaque too.
  const Vector3i edge(-1, world.map.GetMaxY(-1, 0) + 1, -1);
  ASSERT_TRUE(world.map.GetBlock(edge).IsEmpty());
  const std::vector<engine::Color32> withoutStone = mesh->Colors();
  world.Set("Stone", edge);
  expectUnplannedColours("stone in the diagonal chunk");
  EXPECT_NE(mesh->Colors(), withoutStone);
  world.map.SetBlock(world::BlockData(), edge);
  expectUnplannedColours("the stone removed");
  EXPECT_EQ(mesh->Colors(), withoutStone);

  for (int x = -16; x < 32; ++x)
    for (int z = -16; z < 32; ++z) world.map.GetSunLightmap().SetSunHeight(60, x, z);
  world.map.GetLightmap().SetLight(15, {0, 57, 0});
  expectUnplannedColours("light changed");
  EXPECT_NE(mesh->Colors(), built);
}

// A light plan rests on the cells its chunk's mesh reads: the chunk itself and the cells on its neighbours' sides.
TEST(SmoothLightTest, LightPlanStampsChangeWithTheCellsTheMeshReadsOnly) {
  TestWorld world;
  world.FillCheckerboard();
  const world::Chunk& chunk = world.ChunkAt({0, 1, 0});
  for (const Vector3i around : {Vector3i(1, 1, 0), Vector3i(-1, 0, 1), Vector3i(0, 2, 0), Vector3i(-1, 2, -1)})
    world.ChunkAt(around);
  struct Case {
    Vector3i cell;
    bool read;
  };
  const Case cases[] = {
      {{5, 20, 5}, true},                           // inside the chunk
      {{16, 20, 5}, true},                          // the +x neighbour's cell next to it
      {{17, 20, 5}, false},                         // one further in
      {{-1, 16, 16}, true},                         // the edge of the (-1, 0, +1) neighbour
      {{-3, 10, 20}, false},                        // inside that neighbour
      {{3, 32, 9}, true},                           // the bottom layer of the chunk above
      {{3, 33, 9}, false},   {{-1, 32, -1}, true},  // the corner cell of the (-1, +1, -1) neighbour
      {{-3, 36, -5}, false},                        // inside that neighbour
  };
  for (const Case& c : cases) {
    const std::array<uint64_t, 27> before = render::ChunkCells::StampsAround(chunk);
    world.Set("Dirt", c.cell);
    EXPECT_EQ(render::ChunkCells::StampsAround(chunk) != before, c.read) << c.cell.ToString();
  }
}

// The engine mesh holds the builder's streams.
TEST(SmoothLightTest, ChunkMeshHoldsTheBuiltStreams) {
  TestWorld world;
  world.FillSurface();
  ChunkBuilder::Build(world.ChunkAt({0, 3, 0}), false);
  const MeshBuilder built = ChunkBuilder::GetMeshData();
  const std::shared_ptr<engine::Mesh> mesh = ChunkBuilder::BuildChunk(nullptr, world.ChunkAt({0, 3, 0}));
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->Colors(), built.GetColors());
  EXPECT_EQ(mesh->Vertices(), built.GetVertices());
  EXPECT_EQ(mesh->Normals(), built.GetNormals());
  EXPECT_EQ(mesh->Uv(), built.GetUv());
  ASSERT_EQ(mesh->SubMeshCount(), built.GetIndexListCount());
  for (int i = 0; i < built.GetIndexListCount(); ++i) EXPECT_EQ(mesh->GetTriangles(i), built.GetIndexLists()[i]) << i;
  // The builder hands over the box it grew; it must be the one the mesh would find.
  engine::Mesh measured;
  measured.SetVertices(built.GetVertices());
  EXPECT_EQ(mesh->GetBounds().min, measured.GetBounds().min);
  EXPECT_EQ(mesh->GetBounds().max, measured.GetBounds().max);
}

}  // namespace
