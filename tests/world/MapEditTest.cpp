#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "render/ChunkRenderer.h"
#include "support/EngineFixture.h"
#include "world/Chunk.h"
#include "world/LightComputerUtils.h"
#include "world/Map.h"
#include "world/SunLightComputer.h"

namespace {
using render::ChunkRenderer;
using world::BlockData;
using world::Chunk;
using world::Map;
using world::Vector3i;
using world_test::TestBlock;

// A map on a scene object of its own, so that chunks can get renderers.
class MapEditTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    map = &engine::GameObject::Create("World").AddComponent<Map>();
    map->SetBlockSet(world_test::BorrowedSet({&stone}));
  }
  // Names of the renderer objects, in the order they were created.
  std::vector<std::string> RendererObjects() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : map->transform().Children()) names.push_back(child->gameObject().Name());
    return names;
  }
  // The chunk at centre and its six face neighbours, all without renderers.
  void CreateNeighbourhood(const Vector3i& centre) {
    map->GetChunkInstance(centre);
    for (const Vector3i& d : Vector3i::directions) map->GetChunkInstance(centre + d);
  }

  Map* map = nullptr;
  TestBlock stone;
};

TEST_F(MapEditTest, EditMarksItsChunkThenEachTouchedNeighbourInOrder) {
  struct Case {
    Vector3i chunk, local;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{1, 1, 1}, {0, 15, 7}, {"(1 1 1)", "(0 1 1)", "(1 2 1)"}},
      {{11, 1, 1}, {5, 5, 5}, {"(11 1 1)"}},
      {{21, 1, 1}, {15, 0, 0}, {"(21 1 1)", "(21 0 1)", "(21 1 0)", "(22 1 1)"}},
  };
  for (const Case& c : cases) {
    CreateNeighbourhood(c.chunk);
    const size_t before = RendererObjects().size();
    map->SetBlockAndRecompute(BlockData(&stone), Chunk::ToWorldPosition(c.chunk, c.local));
    const std::vector<std::string> all = RendererObjects();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.expected)
        << c.local;
    for (const Vector3i& d : {Vector3i::zero, Vector3i::left, Vector3i::right, Vector3i::back, Vector3i::forward,
                              Vector3i::down, Vector3i::up}) {
      if (ChunkRenderer* renderer = map->GetChunk(c.chunk + d)->GetChunkRenderer()) {
        EXPECT_TRUE(renderer->IsDirty()) << c.local << d;
      }
    }
  }
}

TEST_F(MapEditTest, AnEditOutsideTheWorldChangesNothing) {
  map->SetBlockAndRecompute(BlockData(&stone), {2000000000, 70, 5});
  map->SetBlockAndRecompute(BlockData(&stone), {0, -1, 0});
  EXPECT_EQ(map->GetChunks().GetSize(), Vector3i::zero);
  EXPECT_TRUE(map->transform().Children().empty()) << "no chunk renderers";
}

TEST_F(MapEditTest, SetDirtyOnAMissingChunkCreatesNothing) {
  map->SetDirty({3, 0, 3});
  map->SetDirty({0, -1, 0});
  EXPECT_EQ(map->GetChunk({3, 0, 3}), nullptr);
  EXPECT_EQ(map->GetChunks().GetSize(), Vector3i::zero);
  EXPECT_TRUE(RendererObjects().empty());
}

TEST_F(MapEditTest, SetDirtyCreatesTheRendererOnceAndFlagsIt) {
  Chunk* chunk = map->GetChunkInstance({2, 0, -1});
  EXPECT_EQ(chunk->GetChunkRenderer(), nullptr);
  map->SetDirty({2, 0, -1});
  ChunkRenderer* renderer = chunk->GetChunkRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->IsDirty());
  EXPECT_FALSE(renderer->IsLightDirty());
  EXPECT_EQ(renderer->chunk, chunk);
  map->SetDirty({2, 0, -1});
  EXPECT_EQ(RendererObjects(), std::vector<std::string>{"(2 0 -1)"});
}

TEST_F(MapEditTest, RendererIsRecreatedAfterItDestroysItself) {
  Chunk* chunk = map->GetChunkInstance({0, 0, 0});
  ChunkRenderer* first = chunk->GetChunkRendererInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(chunk->GetChunkRendererInstance(), first);
  const engine::Ref<ChunkRenderer> old(first);

  first->SetDirty();
  Step();  // the empty chunk's full rebuild finds nothing to draw
  EXPECT_TRUE(old.IsDestroyed());
  EXPECT_EQ(chunk->GetChunkRenderer(), nullptr);
  ChunkRenderer* second = chunk->GetChunkRendererInstance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->gameObject().IsDestroying());
  EXPECT_EQ(chunk->GetChunkRendererInstance(), second);
  EXPECT_EQ(RendererObjects().size(), 1u);
}

TEST_F(MapEditTest, RendererBeingDestroyedThisFrameCountsAsAbsent) {
  Chunk* chunk = map->GetChunkInstance({0, 0, 0});
  ChunkRenderer* first = chunk->GetChunkRendererInstance();
  engine::Destroy(first->gameObject());
  map->SetDirty({0, 0, 0});
  ChunkRenderer* second = chunk->GetChunkRenderer();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsDirty()) << "the request is not lost with the dying renderer";
}

TEST_F(MapEditTest, LightDirtyReachesOnlyTouchedChunksThatHaveRenderers) {
  const Vector3i chunk(0, 1, 0);
  CreateNeighbourhood(chunk);
  for (const Vector3i& c : {chunk, chunk + Vector3i::down, chunk + Vector3i::left, chunk + Vector3i::up})
    map->GetChunk(c)->GetChunkRendererInstance();
  // Local (15, 0, 7) touches the chunks below and at +x; the one at +x has no renderer.
  world::LightComputerUtils::SetLightDirty(*map, Chunk::ToWorldPosition(chunk, {15, 0, 7}));
  EXPECT_TRUE(map->GetChunk(chunk)->GetChunkRenderer()->IsLightDirty());
  EXPECT_TRUE(map->GetChunk(chunk + Vector3i::down)->GetChunkRenderer()->IsLightDirty());
  EXPECT_FALSE(map->GetChunk(chunk + Vector3i::left)->GetChunkRenderer()->IsLightDirty());
  EXPECT_FALSE(map->GetChunk(chunk + Vector3i::up)->GetChunkRenderer()->IsLightDirty());
  EXPECT_EQ(map->GetChunk(chunk + Vector3i::right)->GetChunkRenderer(), nullptr) << "never creates a renderer";
  world::LightComputerUtils::SetChunkLightDirty(*map, {7, 7, 7});  // no chunk there
  EXPECT_EQ(map->GetChunk({7, 7, 7}), nullptr);
}

// A flood down a shaft meets more chunks than it holds at once, so chunks far apart take turns: each is still
// marked when it comes.
TEST_F(MapEditTest, CappingADeepShaftLightDirtiesEveryChunkAlongItsWalls) {
  constexpr int kTop = 8 * Chunk::SIZE_Y - 1;
  const Vector3i sides[] = {Vector3i::left, Vector3i::right, Vector3i::back, Vector3i::forward};
  map->SetBlock(&stone, 8, 0, 8);
  for (int y = 0; y <= kTop; ++y)
    for (const Vector3i& side : sides) map->SetBlock(&stone, Vector3i(8, y, 8) + side);
  // Direct sun down the open shaft, which needs no stored light.
  world::SunLightComputer::ComputeRayAtPosition(*map, 8, 8);
  for (const Vector3i& side : sides) world::SunLightComputer::ComputeRayAtPosition(*map, 8 + side.x, 8 + side.z);
  for (int cy = 0; cy * Chunk::SIZE_Y <= kTop; ++cy) map->GetChunk({0, cy, 0})->GetChunkRendererInstance();
  map->SetBlockAndRecompute(BlockData(&stone), {8, kTop + 1, 8});
  for (int cy = 0; cy * Chunk::SIZE_Y <= kTop; ++cy)
    EXPECT_TRUE(map->GetChunk({0, cy, 0})->GetChunkRenderer()->IsLightDirty()) << "chunk y " << cy;
}

}  // namespace

namespace {

// Past 16384 blocks from the scene's origin the scene moves back by whole chunks, objects and chunk renderers
// alike, so that the focus is in the chunk at the origin; world cells keep their blocks, seen from the new origin.
TEST_F(MapEditTest, TheSceneFollowsAFarFocusByWholeChunks) {
  engine::GameObject& other = engine::GameObject::Create("Other");
  map->SetBlock(&stone, 20010, 70, -17001);
  map->GetChunkInstance(world::Chunk::ToChunkPosition({20010, 70, -17001}))->GetChunkRendererInstance();
  struct Case {
    glm::vec3 focus;
    Vector3i origin;
    glm::vec3 after;  // the focus object's scene position afterwards
  };
  const Case cases[] = {
      {{16384.0f, 70.0f, -16384.0f}, {0, 0, 0}, {16384.0f, 70.0f, -16384.0f}},  // at the limit: nothing moves
      {{20010.5f, 70.0f, -17000.5f}, {20000, 0, -17008}, {10.5f, 70.0f, 7.5f}},  // past it: to the focus's chunk
      {{5.0f, 70.0f, 5.0f}, {20000, 0, -17008}, {5.0f, 70.0f, 5.0f}},            // near the new origin: stays
      {{2e9f, 70.0f, 0.0f}, {20000, 0, -17008}, {2e9f, 70.0f, 0.0f}}};          // past the world's edge: stays
  for (const Case& c : cases) {
    other.transform().SetPosition(c.focus);
    map->Recentre(c.focus);
    EXPECT_EQ(map->GetOrigin(), c.origin) << c.focus.x;
    EXPECT_EQ(other.transform().Position(), c.after) << c.focus.x;
  }
  EXPECT_EQ(map->transform().Position(), glm::vec3(0.0f)) << "the map's own object stays";
  const engine::Transform* renderer = map->transform().Children().front();
  EXPECT_EQ(renderer->Position(), map->ToScene({20000, 64, -17008})) << "the chunk renderer moved with the scene";
  EXPECT_EQ(map->ToScene({20000, 64, -17008}), glm::vec3(0.0f, 64.0f, 0.0f));
  EXPECT_EQ(map->GetBlock(map->ToWorld({10, 70, 7})).block, &stone);
}

}  // namespace
