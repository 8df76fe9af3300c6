#include <gtest/gtest.h>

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

bool InsideTheAtlas(const engine::Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.xMax() <= 1.0f + 1e-6f && r.yMax() <= 1.0f + 1e-6f && r.width > 0;
}

class ShippedBlockSetsTest : public testing::TestWithParam<const char*> {};

TEST_P(ShippedBlockSetsTest, ImportsCleanlyAndDefinesEveryName) {
  blocks::RegisterBlocks();
  engine::RegisterGfxAssetLoaders();
  engine::LogCapture log;
  const auto set = engine::Assets::Load<blocks::BlockSet>(GetParam());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);

  for (const auto& atlas : set->GetAtlases()) {
    ASSERT_NE(atlas->GetTexture(), nullptr) << atlas->ToString();
    EXPECT_EQ(atlas->GetTexture()->Width(), atlas->GetWidth() * 16);  // 16-pixel tiles
    EXPECT_EQ(atlas->GetTexture()->Height(), atlas->GetHeight() * 16);
  }
  for (const std::string_view name : Blocks::kAll) {
    const Block* block = set->GetBlock(name);
    ASSERT_NE(block, nullptr) << name;
    EXPECT_EQ(set->GetBlocks(name).size(), 1u) << name;
    EXPECT_NE(block->GetAtlas(), nullptr) << name;
    EXPECT_TRUE(InsideTheAtlas(block->GetPreviewFace())) << name;
    if (const auto* cube = dynamic_cast<const blocks::CubeBlock*>(block))
      for (int f = 0; f < blocks::kCubeFaceCount; ++f) {
        const auto& quad = cube->GetFaceUV(static_cast<blocks::CubeFace>(f), world::BlockDirection::Z_PLUS);
        EXPECT_TRUE(InsideTheAtlas({quad[3].x, quad[3].y, quad[1].x - quad[3].x, quad[1].y - quad[3].y}))
            << name << " face " << f;
      }
  }
  EXPECT_NE(set->GetBlock<blocks::FluidBlock>(Blocks::kWater), nullptr);
  EXPECT_NE(set->GetBlock<blocks::CactusBlock>(Blocks::kCactus), nullptr);
  for (const auto name : {Blocks::kFlower, Blocks::kFungus, Blocks::kFire})
    EXPECT_NE(set->GetBlock<blocks::CrossBlock>(name), nullptr) << name;
  for (const auto name : {Blocks::kWater, Blocks::kLeaves, Blocks::kFlower, Blocks::kFungus, Blocks::kFire})
    EXPECT_TRUE(set->GetBlock(name)->IsAlpha()) << name;
  for (const auto name : {Blocks::kDirt, Blocks::kGrass, Blocks::kStone, Blocks::kSand, Blocks::kWood})
    EXPECT_FALSE(set->GetBlock(name)->IsAlpha()) << name;
  EXPECT_EQ(set->GetBlock(Blocks::kFire)->GetLight(), 15);
  EXPECT_GE(set->GetBlock(Blocks::kFireplace)->GetLight(), 10);
  EXPECT_EQ(set->GetBlock(Blocks::kStone)->GetLight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedBlockSetsTest,
                         testing::Values("blocksets/Temperate.xml", "blocksets/Winter.xml"));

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
  EXPECT_EQ(set->GetName(), "Winter");
}

}  // namespace
