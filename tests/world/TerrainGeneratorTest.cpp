/*
 * Checks how terrain columns are filled from noise, how dirt turns to grass in sunlight, and how
 * generation is spread over frames. A stub replaces the noise with functions set by each test, so
 * heights and materials follow from simple numbers. Generation runs in a fixed order: column noise
 * once, then noise and blocks for each chunk height upwards, until a call reports that nothing
 * reaches that height. Each column also writes a ring one cell wide around itself, so several
 * tests look at x or z of -1 and 16. Grass is a separate step that reads the map's sunlight, which
 * the tests set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NamedBlockSet.h"
#include "engine/core/GameObject.h"
#include "render/ChunkRenderer.h"
#include "support/EngineFixture.h"
#include "world/Map.h"
#include "world/TerrainGenerator.h"

namespace {
using world::Map;
using world::TerrainGenerator;
using world::Vector3i;

// Fields chosen by the test, the same for every area generated.
struct StubNoise : world::TerrainNoise {
  // These defaults give a floor up to y = 25 and an island height of 20, below the floor, so a
  // plain stub yields dirt to 25 and water above it to 50.
  std::function<float(int32_t, int32_t)> terrain = [](int32_t, int32_t) { return 0.5f; };  // floor height 25
  std::function<float(int32_t, int32_t)> island = [](int32_t, int32_t) { return 0.0f; };   // island height 20
  std::function<float(const Vector3i&)> terrain3D = [](const Vector3i&) { return 0.4f; };  // dirt
  std::function<float(const Vector3i&)> island3D = [](const Vector3i&) { return 0.8f; };   // stone
  std::function<float(const Vector3i&)> cave3D = [](const Vector3i&) { return 0.0f; };

  // The stub has no data to prepare, so it just counts the calls; the tests use the counts to
  // check how often the generator asks for noise.
  void GenerateColumn(int32_t, int32_t) override { ++columns; }
  void GenerateChunk(const Vector3i&) override { ++chunks; }
  float Terrain(int32_t x, int32_t z) const override { return terrain(x, z); }
  float Island(int32_t x, int32_t z) const override { return island(x, z); }
  float Terrain3D(const Vector3i& w) const override { return terrain3D(w); }
  float Island3D(const Vector3i& w) const override { return island3D(w); }
  float Cave3D(const Vector3i& w) const override { return cave3D(w); }

  int columns = 0;
  int chunks = 0;
};

class TerrainGeneratorTest : public ::testing::Test {
 protected:
  TerrainGeneratorTest() {
    map_.SetBlockSet(world_test::TerrainBlockSet());
    auto stub = std::make_unique<StubNoise>();
    // The pointer is taken before ownership moves into the generator. It lets tests change the
    // fields afterwards and is valid as long as generator_ lives.
    noise_ = stub.get();
    generator_ = std::make_unique<TerrainGenerator>(map_, std::move(stub));
  }

  // What a column gets from Generate, without the frames in between; the number of chunk heights filled.
  int FillColumn(int32_t cx, int32_t cz) {
    // Column noise comes before any chunk, and each chunk's noise before its blocks. The loop has
    // no upper bound: it relies on GenerateChunk returning false once cy lies above the terrain
    // and the water.
    generator_->GenerateColumnNoise(cx, cz);
    int32_t cy = 0;
    for (;; ++cy) {
      generator_->GenerateChunkNoise({cx, cy, cz});
      if (!generator_->GenerateChunk({cx, cy, cz})) return cy;
    }
  }
  std::string NameAt(int32_t x, int32_t y, int32_t z) const {
    const world::BlockData cell = map_.GetBlock(x, y, z);
    return cell.IsEmpty() ? "empty" : cell.block->GetName();
  }
  const blocks::Block* Block(const char* name) const { return map_.GetBlockSet()->GetBlock(name); }

  Map map_;
  StubNoise* noise_ = nullptr;
  std::unique_ptr<TerrainGenerator> generator_;
};

TEST_F(TerrainGeneratorTest, HeightsAreTruncatedNoiseTimesTenOrFiftyPlusTwenty) {
  struct Case {
    float noise;
    int32_t terrain, island;
  };
  // Truncation shows at 0.59: 5.9 becomes 5, giving 25, and 29.5 becomes 29, giving 49. Likewise
  // 1.75 gives 17 + 20 = 37 and 87 + 20 = 107. Rounding would give 26, 50, 38 and 108.
  const Case cases[] = {{0.0f, 20, 20}, {0.5f, 25, 45}, {0.59f, 25, 49}, {1.0f, 30, 70}, {1.75f, 37, 107}};
  for (const Case& c : cases) {
    noise_->terrain = noise_->island = [&c](int32_t, int32_t) { return c.noise; };
    EXPECT_EQ(generator_->GetTerrainHeight(3, 4), c.terrain) << c.noise;
    EXPECT_EQ(generator_->GetIslandHeight(3, 4), c.island) << c.noise;
  }
}

TEST_F(TerrainGeneratorTest, CellColumnHoldsFloorThenIslandThenWaterUpToFifty) {
  noise_->island = [](int32_t, int32_t) { return 0.4f; };  // island height 40
  FillColumn(0, 0);
  for (int32_t y = 0; y <= 63; ++y) {
    // Upper bounds are inclusive: the floor's top block is at 25, the island's at 40 and the
    // water's at 50. Row 63 is the top of the fourth chunk height, the last one filled here.
    const char* expected = y <= 25 ? "Dirt" : y <= 40 ? "Stone" : y <= 50 ? "Water" : "empty";
    EXPECT_EQ(NameAt(7, y, 9), expected) << "y " << y;
  }
}

TEST_F(TerrainGeneratorTest, MaterialBandsCavesAndWaterInHoles) {
  // Material comes from the 3D noise: sand from 0 to below 0.2, dirt to below 0.6, stone up to and
  // including 1, and a hole outside 0..1. Cave noise above 0.7 hollows out the island but not the
  // floor. A hole holds water up to y = 50 and stays empty above.
  struct Case {
    const char* what;
    float floor3D, island3D, cave;
    int32_t y;
    const char* expected;
  };
  // Floor up to 25, island from 26 to 60.
  const Case cases[] = {
      {"floor hole below the water", -0.1f, 0.8f, 0.0f, 10, "Water"},
      {"sand from 0", 0.0f, 0.8f, 0.0f, 10, "Sand"},
      {"0.2 is dirt, not sand", 0.2f, 0.8f, 0.0f, 10, "Dirt"},
      {"0.6 is stone, not dirt", 0.6f, 0.8f, 0.0f, 10, "Stone"},
      {"stone up to 1", 1.0f, 0.8f, 0.0f, 10, "Stone"},
      {"floor hole above 1", 1.01f, 0.8f, 0.0f, 10, "Water"},
      {"floor ignores caves", 0.4f, 0.8f, 0.9f, 10, "Dirt"},
      {"island material", 0.4f, 0.1f, 0.0f, 55, "Sand"},
      {"island cave above the water", 0.4f, 0.1f, 0.8f, 55, "empty"},
      {"island cave below the water", 0.4f, 0.1f, 0.8f, 45, "Water"},
      {"cave noise of exactly 0.7 is rock", 0.4f, 0.1f, 0.7f, 55, "Sand"},
      {"island hole above the water", 0.4f, -0.5f, 0.0f, 55, "empty"},
  };
  // 0.8 * 50 + 20 puts the island's top at 60, so rows 45 and 55 are both inside it, one below the
  // water line and one above.
  noise_->island = [](int32_t, int32_t) { return 0.8f; };
  for (const Case& c : cases) {
    Map map;
    map.SetBlockSet(map_.GetBlockSet());
    // Copies the shared stub after its island function was set, so each case starts from the same
    // fields and overrides the three 3D ones.
    auto stub = std::make_unique<StubNoise>(*noise_);
    stub->terrain3D = [&c](const Vector3i&) { return c.floor3D; };
    stub->island3D = [&c](const Vector3i&) { return c.island3D; };
    stub->cave3D = [&c](const Vector3i&) { return c.cave; };
    TerrainGenerator generator(map, std::move(stub));
    // Shifting by 4 divides by the chunk size of 16: y = 10 lies in chunk height 0, 45 in 2 and 55
    // in 3. Generating that one height is enough.
    const Vector3i chunk(0, c.y >> 4, 0);
    generator.GenerateColumnNoise(0, 0);
    generator.GenerateChunkNoise(chunk);
    EXPECT_TRUE(generator.GenerateChunk(chunk));
    const world::BlockData cell = map.GetBlock(4, c.y, 4);
    EXPECT_EQ(cell.IsEmpty() ? "empty" : cell.block->GetName(), c.expected) << c.what;
  }
}

TEST_F(TerrainGeneratorTest, ColumnEndsAtTheFirstChunkHeightNoHeightReaches) {
  struct Case {
    const char* what;
    int32_t highX, highZ;  // world cell with island height 70; elsewhere 20
    int filled;
  };
  // Water up to 50 ends in chunk height 3 (48 to 63), so four heights are filled. A height of 70
  // lies in chunk height 4 and makes it five. The ring spans -1 to 16 on x and z, so a peak at x =
  // 16 counts and one at 17 does not.
  const Case cases[] = {
      {"nothing above the water", 1000, 1000, 4},
      {"island height 70 inside", 5, 9, 5},
      {"island height 70 in the ring only", 16, -1, 5},
      {"island height 70 one past the ring", 17, 3, 4},
  };
  for (const Case& c : cases) {
    Map map;
    map.SetBlockSet(map_.GetBlockSet());
    auto stub = std::make_unique<StubNoise>();
    stub->island = [&c](int32_t x, int32_t z) { return x == c.highX && z == c.highZ ? 1.0f : 0.0f; };
    StubNoise* noise = stub.get();
    TerrainGenerator generator(map, std::move(stub));
    generator.GenerateColumnNoise(0, 0);
    int32_t cy = 0;
    while (true) {
      generator.GenerateChunkNoise({0, cy, 0});
      if (!generator.GenerateChunk({0, cy, 0})) break;
      ++cy;
    }
    EXPECT_EQ(cy, c.filled) << c.what;
    EXPECT_EQ(noise->columns, 1) << c.what;
    // Noise is requested before the height is known to be empty, so the chunk count is one more
    // than the filled heights.
    EXPECT_EQ(noise->chunks, c.filled + 1) << c.what << ": the last call finds nothing";
    EXPECT_EQ(map.GetChunk({0, c.filled, 0}), nullptr) << c.what << ": the call that finds nothing writes nothing";
  }
}

TEST_F(TerrainGeneratorTest, RingCellsGetWhatTheirOwnColumnComputes) {
  // The functions depend on world position alone, so two generators working on different columns
  // must get the same values for a shared cell.
  noise_->island = [](int32_t x, int32_t z) { return (x * 7 + z * 3) % 5 * 0.25f; };
  noise_->terrain3D = [](const Vector3i& w) { return (w.x + w.y * 2 + w.z * 5) % 7 / 6.0f; };
  noise_->island3D = [](const Vector3i& w) { return (w.x * 3 + w.y + w.z) % 9 / 8.0f; };
  FillColumn(0, 0);
  Map alone;
  alone.SetBlockSet(map_.GetBlockSet());
  TerrainGenerator neighbour(alone, std::make_unique<StubNoise>(*noise_));
  // Column (1, -1) covers x from 16 to 31 and z from -16 to -1. Cell (16, -1) is its own, and at
  // the same time the diagonal corner of the ring around column (0, 0).
  neighbour.GenerateColumnNoise(1, -1);
  // Seven heights cover y up to 111, above the tallest island of 70. The result is ignored because
  // calls past the top write nothing.
  for (int32_t cy = 0; cy < 7; ++cy) {
    neighbour.GenerateChunkNoise({1, cy, -1});
    neighbour.GenerateChunk({1, cy, -1});
  }
  for (int32_t y = 0; y < 112; ++y) {
    EXPECT_EQ(map_.GetBlock(16, y, -1), alone.GetBlock(16, y, -1)) << "diagonal ring cell, y " << y;
    EXPECT_TRUE(map_.GetBlock(17, y, -1).IsEmpty()) << "no second ring cell, y " << y;
  }
}

TEST_F(TerrainGeneratorTest, TerrainOverwritesRingCellsButWaterOnlyFillsEmptyOnes) {
  const blocks::Block* grass = Block("Grass");
  // Placing blocks in the ring before generation imitates a neighbouring column that was filled
  // earlier.
  map_.SetBlock(grass, -1, 10, 4);  // below the floor height: terrain replaces it
  map_.SetBlock(grass, -1, 45, 4);  // above the floor, below the water: water leaves it
  FillColumn(0, 0);
  EXPECT_EQ(NameAt(-1, 10, 4), "Dirt");
  EXPECT_EQ(NameAt(-1, 45, 4), "Grass");
}

TEST_F(TerrainGeneratorTest, MissingBlocksLeaveTheirCellsEmpty) {
  Map map;
  map.SetBlockSet(world_test::NamedBlockSet({"Water", "Stone"}));
  auto stub = std::make_unique<StubNoise>();
  TerrainGenerator generator(map, std::move(stub));
  generator.GenerateColumnNoise(0, 0);
  // Chunk height 1 spans y from 16 to 31, so it holds both the floor's top at 25 and water above
  // it. The default noise asks for dirt, which this set lacks.
  generator.GenerateChunkNoise({0, 1, 0});
  EXPECT_TRUE(generator.GenerateChunk({0, 1, 0}));
  EXPECT_TRUE(map.GetBlock(3, 20, 3).IsEmpty()) << "dirt is missing: the floor cell is emptied, water and all";
  EXPECT_EQ(map.GetBlock(3, 30, 3).block->GetName(), "Water");
}

class GrassTest : public TerrainGeneratorTest {
 protected:
  // Open sky over column (x, z) from height `sunHeight` up.
  void SetSunHeight(int32_t x, int32_t z, int32_t sunHeight) { map_.GetSunLightmap().SetSunHeight(sunHeight, x, z); }
};

TEST_F(GrassTest, DirtTurnsToGrassWhereTheCellAboveHasSunlightSixOrMore) {
  struct Case {
    const char* what;
    const char* block;
    int32_t y;
    int32_t cover;       // height of a stone above, or 0
    uint8_t aboveLight;  // spread sunlight stored in the cell above (when covered)
    const char* expected;
  };
  const Case cases[] = {
      {"dirt under open sky", "Dirt", 55, 0, 0, "Grass"},
      {"dirt at the water line", "Dirt", 50, 0, 0, "Grass"},
      {"dirt below the water line", "Dirt", 49, 0, 0, "Dirt"},
      {"covered dirt, sunlight 5 above", "Dirt", 55, 58, 5, "Dirt"},
      {"covered dirt, sunlight 6 above", "Dirt", 55, 58, 6, "Grass"},
      {"sand under open sky", "Sand", 55, 0, 0, "Sand"},
  };
  for (const Case& c : cases) {
    Map map;
    map.SetBlockSet(map_.GetBlockSet());
    TerrainGenerator generator(map, std::make_unique<StubNoise>());
    const int32_t x = 5, z = 6;
    map.SetBlock(map.GetBlockSet()->GetBlock(c.block), x, c.y, z);
    if (c.cover) {
      // The stone at 58 raises the sun height to 59, which puts cell 56 in shade. Only then does
      // the spread light stored there decide, and 5 against 6 tests the threshold. Under open sky
      // the sun height alone gives full light, so nothing is stored.
      map.SetBlock(map.GetBlockSet()->GetBlock("Stone"), x, c.cover, z);
      map.GetSunLightmap().SetSunHeight(c.cover + 1, x, z);
      map.GetSunLightmap().SetLight(c.aboveLight, x, c.y + 1, z);
    } else {
      map.GetSunLightmap().SetSunHeight(c.y + 1, x, z);
    }
    generator.GeneratePlants(0, 0);
    EXPECT_EQ(map.GetBlock(x, c.y, z).block->GetName(), c.expected) << c.what;
  }
}

TEST_F(GrassTest, CoversTheColumnAndItsRingOnly) {
  const blocks::Block* dirt = Block("Dirt");
  struct Case {
    int32_t x, z;
    const char* expected;
  };
  // Both edges are tested on each side: -1 and 16 belong to the ring, while -2 and 17 lie just
  // outside and keep their dirt.
  const Case cases[] = {{0, 0, "Grass"},   {15, 15, "Grass"}, {-1, 7, "Grass"},
                        {16, -1, "Grass"}, {-2, 7, "Dirt"},   {7, 17, "Dirt"}};
  for (const Case& c : cases) {
    map_.SetBlock(dirt, c.x, 60, c.z);
    SetSunHeight(c.x, c.z, 61);
  }
  generator_->GeneratePlants(0, 0);
  for (const Case& c : cases) EXPECT_EQ(NameAt(c.x, 60, c.z), c.expected) << c.x << ", " << c.z;
}

TEST_F(GrassTest, EveryDirtCellOfTheColumnDownToTheWaterLineIsTried) {
  const blocks::Block* dirt = Block("Dirt");
  // Starts two rows below the water line, so the scan's lower limit at y = 50 is visible in the
  // result.
  for (int32_t y = 48; y <= 56; ++y) map_.SetBlock(dirt, 3, y, 3);
  map_.SetBlock(nullptr, 3, 53, 3);  // an air gap inside the column
  SetSunHeight(3, 3, 57);
  // Light 8 is stored in buried cells too, so the cell above is bright enough throughout. What
  // keeps rows 48 and 49 as dirt is therefore their height, not darkness.
  for (int32_t y = 48; y <= 56; ++y) map_.GetSunLightmap().SetLight(8, 3, y, 3);
  generator_->GeneratePlants(0, 0);
  // Index 0 is y = 48. The empty entry is the gap at 53; the grass at 50 to 52 shows that the scan
  // goes on below it instead of stopping at the first air cell.
  const char* expected[] = {"Dirt", "Dirt", "Grass", "Grass", "Grass", "empty", "Grass", "Grass", "Grass"};
  for (int32_t y = 48; y <= 56; ++y) EXPECT_EQ(NameAt(3, y, 3), expected[y - 48]) << "y " << y;
}

// The ring belongs to columns built before: a change there must reach their meshes. Without a "Grass" block the
// step empties the dirt, which changes the faces of the chunks on both sides of the cell.
class GrassMeshTest : public testing_support::EngineFixture {};

TEST_F(GrassMeshTest, ChangesInTheRingMarkTheBuiltMeshesTheyAlter) {
  struct Case {
    const char* what;
    Vector3i dirt;
    bool sunlit;
    std::vector<Vector3i> dirtyChunks;  // of those with a mesh: (-1, 3, 0), (0, 3, -1), (1, 3, -1), (1, 3, 0)
  };
  const std::vector<Vector3i> built = {{-1, 3, 0}, {0, 3, -1}, {1, 3, -1}, {1, 3, 0}};
  // Cell (-1, 60, 7) is at the +x edge of chunk (-1, 3, 0), and the chunk beyond that edge has no
  // mesh. Cell (16, 60, -1) lies in chunk (1, 3, -1) and touches (0, 3, -1) on the -x side and (1,
  // 3, 0) on the +z side, so three meshes change.
  const Case cases[] = {
      {"a ring cell of the -x column", {-1, 60, 7}, true, {{-1, 3, 0}}},
      {"a corner of the ring, touching two more columns", {16, 60, -1}, true, {{0, 3, -1}, {1, 3, -1}, {1, 3, 0}}},
      {"unchanged dirt in the dark", {-1, 60, 7}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Map& map = engine::GameObject::Create("Map").AddComponent<Map>();
    map.SetBlockSet(world_test::NamedBlockSet({"Dirt"}));
    // The renderers must exist before the plant step, since IsDirty is read from them afterwards.
    // The case without light also shows that the SetBlock call of this setup marks none of them.
    for (const Vector3i& chunkPos : built) map.GetChunkInstance(chunkPos)->GetChunkRendererInstance();
    map.SetBlock(map.GetBlockSet()->GetBlock("Dirt"), c.dirt);
    // 61 puts the cell above the dirt in direct light. With 70 that cell is shaded and has no
    // spread light stored, so the dirt stays.
    map.GetSunLightmap().SetSunHeight(c.sunlit ? 61 : 70, c.dirt.x, c.dirt.z);
    TerrainGenerator(map, std::make_unique<StubNoise>()).GeneratePlants(0, 0);
    EXPECT_TRUE(map.GetBlock(c.dirt).IsEmpty() == c.sunlit);
    for (const Vector3i& chunkPos : built) {
      const bool expected = std::find(c.dirtyChunks.begin(), c.dirtyChunks.end(), chunkPos) != c.dirtyChunks.end();
      EXPECT_EQ(map.GetChunk(chunkPos)->GetChunkRenderer()->IsDirty(), expected) << chunkPos.ToString();
    }
    engine::Destroy(map.gameObject());
    Step();
  }
}

// A component that runs the generator's routine as world streaming does.
class GenerateHost : public engine::Component {
 public:
  // The generator is held by reference for the whole routine, so it must outlive the last frame in
  // which the routine runs.
  void Run(TerrainGenerator& generator, int32_t cx, int32_t cz) { StartRoutine(Wrap(generator, cx, cz)); }
  bool done = false;

 private:
  engine::Routine Wrap(TerrainGenerator& generator, int32_t cx, int32_t cz) {
    // Reached again only when Generate has finished, so done marks the end of the whole column,
    // not of one frame.
    co_await generator.Generate(cx, cz, budget_);
    done = true;
  }
  // A member rather than a local, because the routine keeps using it across frames.
  world::StepBudget budget_;  // one chunk per frame
};

class TerrainRoutineTest : public testing_support::EngineFixture {};

TEST_F(TerrainRoutineTest, GenerateFillsOneChunkHeightPerFrame) {
  Map map;
  map.SetBlockSet(world_test::TerrainBlockSet());
  auto stub = std::make_unique<StubNoise>();
  stub->island = [](int32_t, int32_t) { return 1.0f; };  // island height 70: chunk heights 0 to 4
  TerrainGenerator generator(map, std::move(stub));
  GenerateHost& host = engine::GameObject::Create("host").AddComponent<GenerateHost>();
  host.Run(generator, 2, -3);
  // Run already fills height 0 before the first Step, so frame 0 is checked right away. Each Step
  // adds one height; the fifth one tries height 5, finds nothing and finishes, which is why done
  // is still false at every check inside the loop.
  for (int32_t frame = 0; frame < 5; ++frame) {
    EXPECT_NE(map.GetChunk({2, frame, -3}), nullptr) << "frame " << frame;
    EXPECT_EQ(map.GetChunk({2, frame + 1, -3}), nullptr) << "frame " << frame;
    EXPECT_FALSE(host.done) << "frame " << frame;
    Step();
  }
  EXPECT_TRUE(host.done) << "the call for chunk height 5 finds nothing and ends the routine in that frame";
  EXPECT_EQ(map.GetChunk({2, 5, -3}), nullptr);
}

}  // namespace
