/*
 * Drives the world generator frame by frame through a real map and camera, and checks which chunk
 * columns it claims, in what order, and when it stays idle. Tests build a world with CreateWorld,
 * advance it with Step or RunColumns, then read the generator's column map and counters and the
 * map's chunks. The random generator is seeded before each test. The view distance is static, so a
 * test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "NamedBlockSet.h"
#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "support/EngineFixture.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace {
using world::Vector3i;
using world::WorldGenerator;

TEST(WorldGeneratorSearchTest, CentreIsTheTruncatedCameraPositionsChunkColumn) {
  struct Case {
    glm::vec3 camera;
    int32_t cx, cz;
  };
  // The position is cut toward zero first and then divided by 16 rounding down: -16.5 becomes -16
  // and column -1, while -17.2 becomes -17 and column -2. Huge values are limited to 2147483520,
  // the largest float below 2^31, and that divided by 16 is 134217720.
  const Case cases[] = {
      {{5.5f, 70.2f, -0.5f}, 0, 0},  // -0.5 truncates to 0, not -1
      {{15.9f, 0.0f, 16.0f}, 0, 1},     {{-0.99f, 0.0f, -1.0f}, 0, -1},
      {{-16.5f, 0.0f, -17.2f}, -1, -2}, {{1e12f, 0.0f, -1e12f}, 134217720, -134217720},
  };
  for (const Case& c : cases) {
    const Vector3i centre = WorldGenerator::SearchCentre(c.camera);
    EXPECT_EQ(centre.x, c.cx) << c.camera.x;
    EXPECT_EQ(centre.z, c.cz) << c.camera.z;
  }
}

class WorldGeneratorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Seeding follows the base set-up, so a test's random sequence starts at the same point
    // whatever that set-up draws.
    engine::Random::Seed(11);
  }

  // The world object: a map with `set` and its generator; a main camera at `cameraPosition`.
  WorldGenerator& CreateWorld(const glm::vec3& cameraPosition,
                              std::shared_ptr<blocks::BlockSet> set = world_test::TerrainBlockSet()) {
    engine::GameObject& world = engine::GameObject::Create("World");
    // The map gets its block set before the generator is added, so the generator never meets a map
    // without one. The fixture keeps plain pointers to the map and camera, and a second call
    // overwrites them with those of the new world.
    map_ = &world.AddComponent<world::Map>();
    map_->SetBlockSet(std::move(set));
    WorldGenerator& generator = world.AddComponent<WorldGenerator>();
    camera_ = &engine::GameObject::Create("Main Camera");
    camera_->AddComponent<engine::Camera>().main = true;
    camera_->transform().SetPosition(cameraPosition);
    return generator;
  }

  // Steps until `count` columns went through every step; the columns in the order they were claimed.
  std::vector<Vector3i> RunColumns(WorldGenerator& generator, int count, const Vector3i& centre) {
    std::vector<Vector3i> claimed;
    // The frame cap ends the loop if the generator stalls, so a failure shows up in the caller's
    // expectations instead of hanging the run.
    for (int frame = 0; frame < 400 * count && generator.GetColumnsBuilt() < count; ++frame) {
      Step();
      // Claims are found by scanning a 7 by 7 square after each frame, so columns farther than 3
      // from the centre on either axis go unseen. Two columns first seen in the same frame are
      // listed by z and then x, not by the order of their claims.
      for (int32_t z = centre.z - 3; z <= centre.z + 3; ++z)
        for (int32_t x = centre.x - 3; x <= centre.x + 3; ++x)
          if (generator.GetColumnMap().IsBuilt(x, z) &&
              std::find(claimed.begin(), claimed.end(), Vector3i(x, 0, z)) == claimed.end())
            claimed.emplace_back(x, 0, z);
    }
    return claimed;
  }

  int ChunkCount() const {
    const auto& chunks = map_->GetChunks();
    int count = 0;
    // The minimum is inclusive and the maximum exclusive. Positions in this box may hold no chunk,
    // so only non-null results count.
    for (int32_t x = chunks.GetMin().x; x < chunks.GetMax().x; ++x)
      for (int32_t y = chunks.GetMin().y; y < chunks.GetMax().y; ++y)
        for (int32_t z = chunks.GetMin().z; z < chunks.GetMax().z; ++z) count += chunks.SafeGet(x, y, z) != nullptr;
    return count;
  }

  world::Map* map_ = nullptr;
  engine::GameObject* camera_ = nullptr;
};

TEST_F(WorldGeneratorTest, StillCameraGetsItsOwnColumnFirstThenTheFourAtDistanceOne) {
  WorldGenerator& generator = CreateWorld({40.0f, 80.0f, 40.0f});  // column (2, 2)
  const std::vector<Vector3i> claimed = RunColumns(generator, 5, {2, 0, 2});
  // The four neighbours are equally far away, so the tie is broken by lower z and then lower x:
  // (2, 1), then (1, 2) before (3, 2), then (2, 3).
  const std::vector<Vector3i> expected = {{2, 0, 2}, {2, 0, 1}, {1, 0, 2}, {3, 0, 2}, {2, 0, 3}};
  EXPECT_EQ(claimed, expected);
  // Chunk height 3 covers blocks 48 to 63, so water up to 50 is enough to create it.
  EXPECT_NE(map_->GetChunk({2, 3, 2}), nullptr) << "the sea reaches height 50";
}

TEST_F(WorldGeneratorTest, ColumnIsClaimedBeforeItsWorkAndCountedWhenItsMeshesAreRequested) {
  WorldGenerator& generator = CreateWorld({-3.0f, 60.0f, 20.0f});  // column (-1, 1)
  Step();
  EXPECT_TRUE(generator.IsBuilding());
  EXPECT_TRUE(generator.GetColumnMap().IsBuilt(-1, 1));
  EXPECT_EQ(generator.GetColumnsBuilt(), 0);
  // Starts at one because the step above already ran a frame of this column's work.
  int frames = 1;
  while (generator.GetColumnsBuilt() == 0 && frames < 100) Step(), ++frames;
  EXPECT_EQ(generator.GetColumnsBuilt(), 1);
  EXPECT_FALSE(generator.IsBuilding());
  // Four to seven chunk heights of terrain, a pause, a pause, and one mesh request per chunk.
  EXPECT_GE(frames, 4 + 1 + 1 + 4);
  // Block (-8, 24) lies inside column (-1, 1), which spans x -16 to -1 and z 16 to 31.
  EXPECT_GT(map_->GetSunLightmap().GetSunHeight(-8, 24), 50) << "sun heights of the column are set";
}

TEST_F(WorldGeneratorTest, AllTwentyNineColumnsThenNothingUntilTheCameraLeavesItsColumn) {
  WorldGenerator& generator = CreateWorld({5.5f, 70.2f, -0.5f});  // column (0, 0)
  const std::vector<Vector3i> claimed = RunColumns(generator, 29, {0, 0, 0});
  ASSERT_EQ(generator.GetColumnsBuilt(), 29);
  EXPECT_EQ(claimed.size(), 29u);
  // The view distance is 3 and the circle is Euclidean: 29 integer points satisfy x² + z² <= 9, so
  // (3, 0) is in and (3, 1), at 10, is out.
  for (const Vector3i& column : claimed) EXPECT_LE(column.x * column.x + column.z * column.z, 9);

  const int chunks = ChunkCount();
  // The z of -0.9 truncates to 0, so this is still column (0, 0) although the coordinate is
  // negative.
  camera_->transform().SetPosition({15.0f, 90.0f, -0.9f});  // moved, but in the same chunk column
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_FALSE(generator.IsBuilding()) << "frame " << frame;
  }
  EXPECT_EQ(ChunkCount(), chunks);
  EXPECT_EQ(generator.GetColumnsBuilt(), 29);

  camera_->transform().SetPosition({16.0f, 70.0f, 0.0f});  // column (1, 0)
  Step();
  EXPECT_TRUE(generator.IsBuilding());
  // From (1, 0), column (3, -1) is at squared distance 5. It was 10 from the old centre, outside
  // the limit of 9, so it is new. (3, 1) ties with it and loses on z, and (4, 0) is farther at 9.
  EXPECT_TRUE(generator.GetColumnMap().IsBuilt(3, -1)) << "the nearest new column, lowest z first";
  EXPECT_FALSE(generator.GetColumnMap().IsBuilt(3, 1));
  EXPECT_FALSE(generator.GetColumnMap().IsBuilt(4, 0));
}

TEST_F(WorldGeneratorTest, ACameraOutsideTheWorldOrNotFiniteStreamsNothingUntilItComesBack) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  WorldGenerator& generator = CreateWorld({kNan, 70.0f, 0.0f});
  // Each eye breaks one condition: a NaN, an infinite height, both axes far out, x below -2^30,
  // and z at exactly 2^30, which already counts as outside.
  for (const glm::vec3 eye : {glm::vec3(kNan, 70, 0), glm::vec3(0, kInf, 0), glm::vec3(2e9f, 70, 2e9f),
                              glm::vec3(-1073742080.0f, 70, 0), glm::vec3(0, 70, 1073741824.0f)}) {
    camera_->transform().SetPosition(eye);
    Step(10);
    EXPECT_EQ(generator.GetColumnsBuilt(), 0) << eye.x << "," << eye.y << "," << eye.z;
    EXPECT_FALSE(generator.IsBuilding());
  }
  EXPECT_EQ(map_->GetChunks().GetCount(), 0u);
  // Coming back must be enough to resume; the rejected positions may not leave the generator
  // stuck.
  camera_->transform().SetPosition({5.0f, 70.0f, 5.0f});
  for (int frame = 0; frame < 100 && generator.GetColumnsBuilt() == 0; ++frame) Step();
  EXPECT_EQ(generator.GetColumnsBuilt(), 1);
}

// Beyond the default view distance the steps share frames within the work budget: no budget (one step per
// frame), a small one and one that takes the whole radius in a frame or two give the same world.
TEST_F(WorldGeneratorTest, TheSameSeedGivesTheSameWorldWhateverTheWorkBudget) {
  constexpr int32_t kRadius = 8;
  constexpr int kColumns = 197;  // within 8, Euclidean
  // Set before any world is created, and restored after the loop. The checks in between are
  // expectations, which do not leave the test early, so a failed one cannot skip the restore.
  WorldGenerator::viewDistance = kRadius;
  std::vector<uint64_t> hashes;
  std::vector<int> frameCounts;
  for (const double budgetMs : {0.0, 0.3, 1.0e6}) {
    // Building a world consumes random numbers, so each pass needs the same seed again to be
    // comparable.
    engine::Random::Seed(11);
    WorldGenerator& generator = CreateWorld({8.0f, 90.0f, 8.0f});
    generator.workBudgetMs = budgetMs;
    int frames = 0;
    while (generator.GetColumnsBuilt() < kColumns && frames < 20000) Step(), ++frames;
    EXPECT_EQ(generator.GetColumnsBuilt(), kColumns) << budgetMs << " ms";
    // The hash depends on the order of mixing, so chunks and cells are visited in a fixed
    // coordinate order rather than in order of creation, which the budget may change.
    uint64_t hash = 14695981039346656037ull;
    const auto& chunks = map_->GetChunks();
    for (int32_t x = chunks.GetMin().x; x < chunks.GetMax().x; ++x)
      for (int32_t y = chunks.GetMin().y; y < chunks.GetMax().y; ++y)
        for (int32_t z = chunks.GetMin().z; z < chunks.GetMax().z; ++z)
          if (const world::Chunk* chunk = chunks.SafeGet(x, y, z))
            for (int32_t i = 0; i < 16 * 16 * 16; ++i) {
              // The index unpacks four bits per axis, x fastest: i = 291 gives x = 3, y = 2, z =
              // 1.
              const world::BlockData cell = chunk->GetBlock(i & 15, (i >> 4) & 15, i >> 8);
              // A cell can have no block; it then contributes an empty name instead of
              // dereferencing null.
              const std::string name = cell.block ? cell.block->GetName() : std::string();
              hash = (hash ^ std::hash<std::string>()(name) ^ static_cast<uint64_t>(cell.direction) ^
                      static_cast<uint64_t>(x * 73856093 ^ y * 19349663 ^ z * 83492791)) *
                     1099511628211ull;
            }
    hashes.push_back(hash);
    frameCounts.push_back(frames);
    // The old world and camera go before the next pass, with a frame stepped in between, so that
    // two generators or two main cameras do not compete.
    engine::Destroy(map_->gameObject());
    engine::Destroy(*camera_);
    Step();
  }
  WorldGenerator::viewDistance = WorldGenerator::kDefaultViewDistance;
  EXPECT_EQ(hashes[1], hashes[0]);
  EXPECT_EQ(hashes[2], hashes[0]);
  EXPECT_GT(frameCounts[0], frameCounts[1]) << "a budget takes several steps in a frame";
  EXPECT_GT(frameCounts[1], frameCounts[2]);
}

TEST_F(WorldGeneratorTest, OneTreeGeneratorPerWoodAndLeavesPairing) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> pairs;  // block indices of wood and leaves
    int warnings;
  };
  // Wood and leaves pair up in order of appearance, and the shorter list starts again from its
  // beginning: with two woods and three leaves, the third leaves block (4) takes the first wood
  // (0). Wood without leaves gives no generator and one warning, while a set with neither gives
  // none and no warning.
  const std::vector<Case> cases = {
      {{"Wood", "Leaves", "Wood", "Leaves", "Leaves"}, {{0, 1}, {2, 3}, {0, 4}}, 0},
      {{"Leaves", "Wood", "Wood"}, {{1, 0}, {2, 0}}, 0},
      {{"Wood", "Leaves"}, {{0, 1}}, 0},
      {{"Stone"}, {}, 0},
      {{"Wood", "Stone"}, {}, 1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto set = world_test::NamedBlockSet(c.names);
    WorldGenerator& generator = CreateWorld({0.0f, 200.0f, 0.0f}, set);
    Step();
    std::vector<std::pair<int, int>> pairs;
    for (const world::TreeGenerator& tree : generator.GetTreeGenerators()) {
      int wood = -1, leaves = -1;
      for (int i = 0; i < set->GetBlockCount(); ++i) {
        // Names repeat within a set, so the index is found by comparing the blocks themselves. An
        // index left at -1 would show a generator using a block from outside the set.
        if (set->GetBlock(i) == tree.GetWood()) wood = i;
        if (set->GetBlock(i) == tree.GetLeaves()) leaves = i;
      }
      pairs.emplace_back(wood, leaves);
    }
    EXPECT_EQ(pairs, c.pairs) << c.names.size() << " blocks";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.names.size() << " blocks";
  }
}

TEST_F(WorldGeneratorTest, WithoutMainCameraNothingIsGeneratedAndOneWarningIsLogged) {
  engine::LogCapture log;
  engine::GameObject& world = engine::GameObject::Create("World");
  world.AddComponent<world::Map>().SetBlockSet(world_test::TerrainBlockSet());
  WorldGenerator& generator = world.AddComponent<WorldGenerator>();
  Step(10);
  EXPECT_FALSE(generator.IsBuilding());
  EXPECT_EQ(generator.GetColumnsBuilt(), 0);
  // Ten frames pass but the warning must appear once, not once per frame.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(WorldGeneratorTest, WithoutMapTheGeneratorReportsAndStops) {
  engine::LogCapture log;
  engine::GameObject& world = engine::GameObject::Create("Lonely");
  WorldGenerator& generator = world.AddComponent<WorldGenerator>();
  Step(3);
  EXPECT_FALSE(generator.IsEnabled());
  // The message must contain the object's name, so that the faulty object can be found from the
  // log.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lonely"));
}

}  // namespace
