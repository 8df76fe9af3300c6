#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestBlocks.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "world/LightConsistencyCheck.h"
#include "world/Map.h"

namespace {
using world::BlockData;
using world::LightConsistencyCheck;
using world::Map;
using world::Vector3i;
using world_test::TestBlock;

// Chunk columns -1..2 on both axes hold terrain; edits stay inside columns 0..1, far enough from the unlit
// outside that no light path through it matters.
constexpr int kMinColumn = -1, kMaxColumn = 2;

using Difference = LightConsistencyCheck::Difference;

class LightConsistencyTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    glass.SetAlpha(true);
    lamp.SetLight(15);
    torch.SetLight(12);
    torch.SetAlpha(true);
    edited = &engine::GameObject::Create("World").AddComponent<Map>();
    edited->SetBlockSet(world_test::BorrowedSet({&stone, &glass, &lamp, &torch}));
  }

  // Rolling ground around y = 22 with a tunnel, a cavern under an overhang and a pillar.
  void FillTerrain(Map& map) const {
    for (int z = kMinColumn * 16; z < (kMaxColumn + 1) * 16; ++z)
      for (int x = kMinColumn * 16; x < (kMaxColumn + 1) * 16; ++x) {
        const int height = 20 + (x * 7 + z * 3) % 5 + (x / 8 + z / 8) % 3;
        for (int y = 0; y <= height; ++y) {
          const bool tunnel = z >= 14 && z <= 16 && y >= 12 && y <= 14;
          const bool cavern = x >= 4 && x <= 12 && z >= 4 && z <= 12 && y >= 16 && y <= 19;
          if (!tunnel && !cavern) map.SetBlock(&stone, x, y, z);
        }
      }
    for (int y = 23; y < 34; ++y) map.SetBlock(&stone, 20, y, 20);
  }

  // Places or removes a random block inside the edited region, as a player would: placing only into empty cells.
  void RandomEdits(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> xz(3, 28), height(12, 30), kind(0, 9);
    const blocks::Block* placeable[] = {&stone, &stone, &stone, &glass, &glass, &lamp, &torch};
    for (int i = 0; i < count; ++i) {
      const Vector3i pos(xz(random), height(random), xz(random));
      const int k = kind(random);
      if (edited->GetBlock(pos).IsEmpty())
        edited->SetBlockAndRecompute(BlockData(placeable[k % 7]), pos);
      else
        edited->SetBlockAndRecompute(BlockData(), pos);
    }
  }

  // The differences in sunlight (or block light) over the edited columns.
  std::vector<Difference> Compare(bool sunlight) const {
    std::vector<Difference> differences = LightConsistencyCheck::Compare(*edited, {0, 0}, {1, 1});
    std::erase_if(differences, [sunlight](const Difference& d) { return d.sunlight != sunlight; });
    return differences;
  }

  Map* edited = nullptr;
  TestBlock stone;
  TestBlock glass{false};
  TestBlock lamp;
  TestBlock torch{false};
};

TEST_F(LightConsistencyTest, RandomEditsLeaveTheLightComputedFromScratch) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 11u, 22u, 33u, 162u}) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    FillTerrain(*edited);
    LightConsistencyCheck::LightFromScratch(*edited, {kMinColumn, kMinColumn}, {kMaxColumn, kMaxColumn});
    ASSERT_TRUE(Compare(true).empty());
    RandomEdits(300, seed);
    const std::vector<Difference> sun = Compare(true);
    EXPECT_TRUE(sun.empty()) << sun.size() << " sunlight cells differ:\n" << LightConsistencyCheck::Describe(sun);
    const std::vector<Difference> block = Compare(false);
    EXPECT_TRUE(block.empty()) << block.size() << " block-light cells differ:\n"
                               << LightConsistencyCheck::Describe(block);
  }
}

}  // namespace
