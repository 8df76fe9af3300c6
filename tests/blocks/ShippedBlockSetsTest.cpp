/*
 * Loads the block sets that ship with the game and checks that each can serve the world
 * generators: a silent import, atlases whose pictures fit their tile grid, unique block names and
 * texture areas inside the atlas. One parameterised test runs once per set, and its parameter
 * lists what that set needs beyond the common checks. Block types and asset loaders are registered
 * before the load. Two smaller tests cover a missing file and the set's name.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "blocks/BlockSet.h"
#include "blocks/Blocks.h"
#include "blocks/BlocksRegistration.h"
#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"

namespace {

using blocks::Block;
using blocks::Blocks;

// Adding float tile edges can land just above 1, so the far edges get a tolerance of 1e-6. The
// width test turns down the all-zero rectangle a block without an atlas gives, which would pass
// the other checks.
bool InsideTheAtlas(const engine::Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.xMax() <= 1.0f + 1e-6f && r.yMax() <= 1.0f + 1e-6f && r.width > 0;
}

// What one shipped set must hold beyond what every set needs for the world generators.
struct ShippedSet {
  const char* path;
  std::vector<std::string_view> names;  // defined besides the generators' blocks
  std::vector<std::string_view> crosses;
  std::vector<std::string_view> cacti;
  std::vector<std::string_view> seeThrough;
  std::vector<std::pair<std::string_view, int>> lights;
};

// GoogleTest finds this overload by argument type and shows the set by its path in its output,
// rather than dumping the struct's bytes.
void PrintTo(const ShippedSet& set, std::ostream* out) { *out << set.path; }

// The blocks the terrain generator looks up: the floor and island bands, the grass it grows and the sea.
constexpr std::array<std::string_view, 5> kGeneratorNames = {Blocks::kWater, Blocks::kGrass, Blocks::kDirt,
                                                             Blocks::kSand, Blocks::kStone};

// The temperate and winter sets share their block list and define every name the program knows.
ShippedSet Seasonal(const char* path) {
  return {path,
          {Blocks::kAll.begin(), Blocks::kAll.end()},
          {Blocks::kFlower, Blocks::kFungus, Blocks::kFire},
          {Blocks::kCactus},
          {Blocks::kLeaves, Blocks::kFlower, Blocks::kFungus, Blocks::kFire},
          {{Blocks::kFire, 15}, {Blocks::kFireplace, 12}}};
}

class ShippedBlockSetsTest : public testing::TestWithParam<ShippedSet> {};

TEST_P(ShippedBlockSetsTest, ImportsCleanlyAndDefinesEveryName) {
  const ShippedSet& expected = GetParam();
  blocks::RegisterBlocks();
  engine::RegisterGfxAssetLoaders();
  engine::LogCapture log;
  const auto set = engine::Assets::Load<blocks::BlockSet>(expected.path);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);

  for (const auto& atlas : set->GetAtlases()) {
    ASSERT_NE(atlas->GetTexture(), nullptr) << atlas->ToString();
    // Atlas sizes are counted in tiles, so one 16 tiles wide needs a picture 256 pixels wide.
    EXPECT_EQ(atlas->GetTexture()->Width(), atlas->GetWidth() * 16);  // 16-pixel tiles
    EXPECT_EQ(atlas->GetTexture()->Height(), atlas->GetHeight() * 16);
  }
  for (const auto& block : set->GetBlocks()) {
    const std::string& name = block->GetName();
    // A plain lookup by name gives the first match, so a second block of the same name couldn't be
    // reached that way.
    EXPECT_EQ(set->GetBlocks(name).size(), 1u) << name;
    EXPECT_NE(block->GetAtlas(), nullptr) << name;
    EXPECT_TRUE(InsideTheAtlas(block->GetPreviewFace())) << name;
    if (const auto* cube = dynamic_cast<const blocks::CubeBlock*>(block.get()))
      for (int f = 0; f < blocks::kCubeFaceCount; ++f) {
        const auto& quad = cube->GetFaceUV(static_cast<blocks::CubeFace>(f), world::BlockDirection::Z_PLUS);
        // Corner 3 is the bottom left and corner 1 the top right, so their difference is the
        // quad's width and height.
        EXPECT_TRUE(InsideTheAtlas({quad[3].x, quad[3].y, quad[1].x - quad[3].x, quad[1].y - quad[3].y}))
            << name << " face " << f;
      }
  }
  for (const std::string_view name : expected.names) EXPECT_NE(set->GetBlock(name), nullptr) << name;
  // These are asserted, not expected, because the checks below dereference the same lookups.
  for (const std::string_view name : kGeneratorNames) ASSERT_NE(set->GetBlock(name), nullptr) << name;
  // Both lists empty or both filled passes; wood without leaves, or leaves without wood, fails.
  EXPECT_EQ(set->GetBlocks(Blocks::kWood).empty(), set->GetBlocks(Blocks::kLeaves).empty()) << "trees need both";

  EXPECT_NE(set->GetBlock<blocks::FluidBlock>(Blocks::kWater), nullptr);
  EXPECT_TRUE(set->GetBlock(Blocks::kWater)->IsAlpha());
  for (const auto name : {Blocks::kDirt, Blocks::kGrass, Blocks::kStone, Blocks::kSand}) {
    EXPECT_FALSE(set->GetBlock(name)->IsAlpha()) << name;
    EXPECT_EQ(set->GetBlock(name)->GetLight(), 0) << name;
  }
  // A set may have no wood, so the pointer is tested first.
  if (const Block* wood = set->GetBlock(Blocks::kWood)) {
    EXPECT_FALSE(wood->IsAlpha());
  }
  for (const std::string_view name : expected.crosses)
    EXPECT_NE(set->GetBlock<blocks::CrossBlock>(name), nullptr) << name;
  for (const std::string_view name : expected.cacti)
    EXPECT_NE(set->GetBlock<blocks::CactusBlock>(name), nullptr) << name;
  for (const std::string_view name : expected.seeThrough) {
    ASSERT_NE(set->GetBlock(name), nullptr) << name;
    EXPECT_TRUE(set->GetBlock(name)->IsAlpha()) << name;
  }
  for (const auto& [name, light] : expected.lights) {
    ASSERT_NE(set->GetBlock(name), nullptr) << name;
    EXPECT_EQ(set->GetBlock(name)->GetLight(), light) << name;
  }
}

// The lists state what must hold and exclude nothing: an empty list, such as Volcanic's cacti,
// adds no check, and a name in a later list must exist even if names leaves it out, as with
// Embers.
INSTANTIATE_TEST_SUITE_P(Sets, ShippedBlockSetsTest,
                         testing::Values(Seasonal("blocksets/Temperate.xml"), Seasonal("blocksets/Winter.xml"),
                                         ShippedSet{"blocksets/Desert.xml",
                                                    {"Sandstone", "Adobe"},
                                                    {"Dry Shrub", Blocks::kFire},
                                                    {Blocks::kCactus},
                                                    {"Dry Shrub", Blocks::kFire},
                                                    {{Blocks::kFire, 15}}},
                                         ShippedSet{"blocksets/Volcanic.xml",
                                                    {"Basalt Bricks"},
                                                    {"Embers", Blocks::kFire},
                                                    {},
                                                    {"Obsidian", "Embers", Blocks::kFire},
                                                    {{"Lava Rock", 15}, {"Embers", 11}, {Blocks::kFire, 15}}}));

TEST(BlockSetAssetTest, AFileThatDoesNotImportGivesNoAsset) {
  blocks::RegisterBlocks();
  engine::LogCapture log;
  EXPECT_EQ(engine::Assets::Load<blocks::BlockSet>("blocksets/Missing.xml"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing.xml"));
}

TEST(BlockSetAssetTest, ASetIsNamedAfterItsFile) {
  blocks::RegisterBlocks();
  engine::RegisterGfxAssetLoaders();
  const auto set = engine::Assets::Load<blocks::BlockSet>("blocksets/Winter.xml");
  ASSERT_NE(set, nullptr);
  // The name has neither the folder nor the extension, as with a set read through LoadFile.
  EXPECT_EQ(set->GetName(), "Winter");
}

}  // namespace
