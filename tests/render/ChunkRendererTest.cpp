/*
 * Drives chunk renderers through engine steps and checks which rebuild a dirty flag leads to. Each
 * test puts blocks into a small world on the "Map" object, asks a chunk for its renderer, sets a
 * flag and calls Step, which is when the mesh or its colours change. A full rebuild may replace
 * geometry or destroy the renderer, while a light rebuild must leave colours that fit the vertices
 * already there. A renderer pointer is therefore looked up again wherever a step may have removed
 * the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "render/ChunkBuilder.h"
#include "render/ChunkRenderer.h"
#include "render/RenderTestWorld.h"
#include "support/EngineFixture.h"

namespace {

using render::ChunkRenderer;
using world::Vector3i;

class ChunkRendererTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    mapObject_ = &engine::GameObject::Create("Map");
    world_ = std::make_unique<render_test::TestWorld>(mapObject_->AddComponent<world::Map>());
  }
  void TearDown() override {
    // The world refers to the map component on the scene object, so it goes before the fixture
    // takes the scene down.
    world_.reset();
    EngineFixture::TearDown();
  }
  render_test::TestWorld& World() { return *world_; }
  world::Map& Map() { return world_->map; }
  // Creates the renderer if the chunk has none, unlike GetChunkRenderer, which the tests use to
  // see that none is left.
  ChunkRenderer* Renderer(const Vector3i& chunkPos) { return World().ChunkAt(chunkPos).GetChunkRendererInstance(); }
  static const engine::Mesh* MeshOf(const ChunkRenderer& renderer) {
    return renderer.GetComponent<engine::MeshFilter>()->mesh.get();
  }

  engine::GameObject* mapObject_ = nullptr;
  std::unique_ptr<render_test::TestWorld> world_;
};

TEST_F(ChunkRendererTest, NamedByChunkPositionAndPlacedUnderTheMap) {
  World().ChunkAt({1, 2, -3});
  ChunkRenderer* renderer = ChunkRenderer::CreateChunkRenderer({1, 2, -3}, Map(), World().ChunkAt({1, 2, -3}));
  engine::GameObject& object = renderer->gameObject();
  EXPECT_EQ(object.Name(), "(1 2 -3)");
  EXPECT_EQ(object.transform().Parent(), &mapObject_->transform());
  // Chunk position times the chunk size of 16: (1, 2, -3) gives (16, 32, -48).
  EXPECT_EQ(object.transform().LocalPosition(), glm::vec3(16, 32, -48));
  const auto* meshRenderer = object.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(meshRenderer, nullptr);
  EXPECT_FALSE(meshRenderer->castShadows);
  EXPECT_FALSE(meshRenderer->receiveShadows);
  EXPECT_EQ(renderer->blockSet, Map().GetBlockSet());
  EXPECT_FALSE(renderer->IsDirty());
  EXPECT_FALSE(renderer->IsLightDirty());
  EXPECT_EQ(MeshOf(*renderer), nullptr);
}

TEST_F(ChunkRendererTest, DirtyAndLightDirtyInOneFrameMakeOneFullRebuild) {
  World().Set("Stone", {3, 20, 3});
  ChunkRenderer* renderer = Renderer({0, 1, 0});
  renderer->SetDirty();
  Step(2);
  ASSERT_NE(MeshOf(*renderer), nullptr);
  // Six open faces of four vertices each.
  EXPECT_EQ(MeshOf(*renderer)->VertexCount(), 24);
  // A colour-only rebuild after a block change would no longer fit the mesh and be refused with an error.
  World().Set("Stone", {3, 21, 3});
  // Capturing starts after the block change, so the count covers the rebuild requests and the step
  // that serves them.
  engine::LogCapture log;
  // The light request comes both before and after the full one: neither order may turn the rebuild
  // into a colour-only one.
  renderer->SetLightDirty();
  renderer->SetDirty();
  renderer->SetLightDirty();
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // The two stacked stones hide the faces between them: 2 cubes x 5 faces x 4 vertices = 40.
  EXPECT_EQ(MeshOf(*renderer)->VertexCount(), 40);
  EXPECT_FALSE(renderer->IsDirty());
  EXPECT_FALSE(renderer->IsLightDirty());
}

TEST_F(ChunkRendererTest, LightRebuildChangesOnlyTheColours) {
  World().Set("Stone", {3, 20, 3});
  ChunkRenderer* renderer = Renderer({0, 1, 0});
  renderer->SetDirty();
  Step(2);
  const engine::Mesh& mesh = *MeshOf(*renderer);
  // Copies, because the light rebuild writes into this same mesh and a reference would compare it
  // with itself.
  const auto positions = mesh.Vertices();
  const auto colors = mesh.Colors();
  // The air cell on top of the stone, which the corners of its top face read. An unlit cell reads
  // 1, so level 15 must show in the colours.
  Map().GetLightmap().SetLight(15, {3, 21, 3});
  renderer->SetLightDirty();
  Step();
  EXPECT_FALSE(renderer->IsLightDirty());
  EXPECT_EQ(MeshOf(*renderer), &mesh);
  EXPECT_EQ(mesh.Vertices(), positions);
  // With equal counts the difference checked next can come only from the colour values.
  ASSERT_EQ(mesh.Colors().size(), colors.size());
  EXPECT_NE(mesh.Colors(), colors);
}

// A light rebuild after block changes that nobody reported (as the generator's grass step makes in built
// neighbours) must not keep faces that are gone, nor offer colours for another set of vertices.
TEST_F(ChunkRendererTest, LightRebuildAfterAnUnreportedBlockChangeMatchesTheChunk) {
  struct Case {
    const char* name;
    const char* block;  // null: the cell is emptied
    Vector3i pos;
  };
  const Case cases[] = {
      {"a block added in the chunk", "Stone", {3, 17, 3}},
      {"the block removed", nullptr, {3, 16, 3}},
      {"the block replaced by one of other tiles", "Dirt", {3, 16, 3}},
      {"the cell below, in the chunk under it, filled", "Stone", {3, 15, 3}},
      {"the cell beside, in the chunk beside it, filled", "Stone", {-1, 16, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // World y 16 is the bottom layer of chunk (0, 1, 0), so the cell below, at y 15, belongs to
    // another chunk. The stone is set again in each round because the end of the loop empties it.
    World().Set("Stone", {3, 16, 3});
    ChunkRenderer* renderer = Renderer({0, 1, 0});
    renderer->SetDirty();
    Step(2);
    ASSERT_NE(MeshOf(*renderer), nullptr);
    if (c.block)
      World().Set(c.block, c.pos);
    else
      Map().SetBlock(world::BlockData(), c.pos);
    engine::LogCapture log;
    renderer->SetLightDirty();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The reference is a full build from the blocks as they are now. It is null when the chunk has
    // nothing to draw, as after the stone is removed.
    const std::shared_ptr<engine::Mesh> expected =
        render::ChunkBuilder::BuildChunk(nullptr, World().ChunkAt({0, 1, 0}));
    // Fetched again without creating one: the step destroys the renderer of an empty chunk, and
    // the earlier pointer would dangle.
    renderer = World().ChunkAt({0, 1, 0}).GetChunkRenderer();
    if (!expected) {
      EXPECT_EQ(renderer, nullptr);
      // The removed stone was the chunk's last block, so there is nothing to clear for the next
      // case.
      continue;
    }
    ASSERT_NE(renderer, nullptr);
    const engine::Mesh& mesh = *MeshOf(*renderer);
    EXPECT_EQ(mesh.Vertices(), expected->Vertices());
    EXPECT_EQ(mesh.Uv(), expected->Uv());
    EXPECT_EQ(mesh.Colors(), expected->Colors());
    for (const Vector3i& pos : {Vector3i(3, 16, 3), Vector3i(3, 17, 3), Vector3i(3, 15, 3), Vector3i(-1, 16, 3)})
      Map().SetBlock(world::BlockData(), pos);
  }
}

TEST_F(ChunkRendererTest, LightDirtyBeforeAnyBuildIsDropped) {
  World().Set("Stone", {3, 20, 3});
  ChunkRenderer* renderer = Renderer({0, 1, 0});
  // The stone could be drawn, but no full build was asked for. With no mesh to colour, the request
  // is cleared and must not start a build by itself.
  renderer->SetLightDirty();
  Step(2);
  EXPECT_FALSE(renderer->IsLightDirty());
  EXPECT_EQ(MeshOf(*renderer), nullptr);
}

TEST_F(ChunkRendererTest, NothingToDrawDestroysTheRendererAndANewRequestMakesANewOne) {
  // Blocks at world y 0 get no geometry, so this chunk holds a block and still builds to nothing.
  World().Set("Stone", {3, 0, 3});
  ChunkRenderer* renderer = Renderer({0, 0, 0});
  renderer->SetDirty();
  Step(2);
  EXPECT_EQ(World().ChunkAt({0, 0, 0}).GetChunkRenderer(), nullptr);
  EXPECT_EQ(mapObject_->transform().Find("(0 0 0)"), nullptr);

  World().Set("Stone", {3, 1, 3});
  ChunkRenderer* again = Renderer({0, 0, 0});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject().Name(), "(0 0 0)");
  again->SetDirty();
  Step(2);
  ASSERT_NE(MeshOf(*again), nullptr);
  EXPECT_EQ(MeshOf(*again)->VertexCount(), 20);  // no bottom: the floor cell hides it
}

TEST_F(ChunkRendererTest, MaterialsMatchSubMeshesAfterEveryFullBuild) {
  World().Set("Marble", {3, 20, 3});  // atlas 2
  ChunkRenderer* first = Renderer({0, 1, 0});
  first->SetDirty();
  Step(2);
  // World y 40 falls into chunk y 2 (32 to 47). The mesh still has at least three submeshes, since
  // the builder shared by chunk builds keeps its lists after the marble, so the materials must
  // follow the submesh count and not the atlases in use.
  World().Set("Stone", {3, 40, 3});  // atlas 0 only, in another chunk
  ChunkRenderer* second = Renderer({0, 2, 0});
  second->SetDirty();
  Step(2);
  for (ChunkRenderer* renderer : {first, second}) {
    const engine::Mesh* mesh = MeshOf(*renderer);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(mesh->SubMeshCount(), 3);
    EXPECT_EQ(renderer->GetComponent<engine::MeshRenderer>()->materials.size(),
              static_cast<size_t>(mesh->SubMeshCount()));
  }
}

}  // namespace
