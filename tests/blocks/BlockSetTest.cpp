#include <gtest/gtest.h>

#include "blocks/BlockSet.h"
#include "blocks/BlockTestSupport.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"

namespace {

using blocks::Block;
using blocks_test::Imported;
using blocks_test::SetText;

// Index: 0 Water (cube), 1 Wood, 2 " Dirt ", 3 Water (fluid), 4 Wood.
const char* const kBlocks =
    "<CubeBlock><name>Water</name></CubeBlock>"
    "<CubeBlock><name>Wood</name></CubeBlock>"
    "<CubeBlock><name> Dirt </name></CubeBlock>"
    "<FluidBlock><name>Water</name></FluidBlock>"
    "<CubeBlock><name>Wood</name></CubeBlock>";

class BlockSetTest : public testing::Test {
 protected:
  std::shared_ptr<blocks::BlockSet> set_ = Imported(SetText("<Atlas/><Atlas/>", kBlocks));
  const Block* At(int i) const { return set_->GetBlocks()[i].get(); }
};

TEST_F(BlockSetTest, IndexLookupsReturnNothingOutOfRange) {
  EXPECT_EQ(set_->GetBlockCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(set_->GetBlock(i), At(i));
  for (const int outside : {-1, 5, 1 << 30}) EXPECT_EQ(set_->GetBlock(outside), nullptr) << outside;
  EXPECT_EQ(set_->GetAtlas(0), set_->GetAtlases()[0]);
  EXPECT_EQ(set_->GetAtlas(1), set_->GetAtlases()[1]);
  for (const int outside : {-1, 2}) EXPECT_EQ(set_->GetAtlas(outside), nullptr) << outside;
}

TEST_F(BlockSetTest, NameLookupsAreExactAndInIndexOrder) {
  EXPECT_EQ(set_->GetBlock("Wood"), At(1));
  EXPECT_EQ(set_->GetBlock("Water"), At(0));
  EXPECT_EQ(set_->GetBlock("Dirt"), nullptr);  // the text kept the spaces around the name
  EXPECT_EQ(set_->GetBlock(" Dirt "), At(2));
  EXPECT_EQ(set_->GetBlock("wood"), nullptr);
  EXPECT_EQ(set_->GetBlocks("Wood"), (std::vector<const Block*>{At(1), At(4)}));
  EXPECT_TRUE(set_->GetBlocks("Stone").empty());
}

TEST_F(BlockSetTest, TypedLookupSkipsBlocksOfOtherClasses) {
  EXPECT_EQ(set_->GetBlock<blocks::FluidBlock>("Water"), At(3));
  EXPECT_EQ(set_->GetBlock<blocks::CubeBlock>("Water"), At(0));
  EXPECT_EQ(set_->GetBlock<blocks::FluidBlock>("Wood"), nullptr);
  EXPECT_EQ(set_->GetBlock<Block>("Wood"), At(1));
}

TEST_F(BlockSetTest, MaterialsArePerAtlasAndEmptyPastTheLastAtlas) {
  auto material = std::make_shared<engine::Material>(nullptr, "Sheet");
  set_->GetAtlases()[1]->SetMaterial(material);
  EXPECT_EQ(set_->GetMaterials(2), (std::vector<std::shared_ptr<engine::Material>>{nullptr, material}));
  EXPECT_EQ(set_->GetMaterials(3), (std::vector<std::shared_ptr<engine::Material>>{nullptr, material, nullptr}));
  EXPECT_TRUE(set_->GetMaterials(0).empty());
  EXPECT_TRUE(set_->GetMaterials(-1).empty());
}

TEST(BlockSetAccessorsTest, SettersReplaceTheListsWithoutImporting) {
  blocks::BlockSet set;
  set.SetData(SetText("<Atlas/>", "<CubeBlock/>"));
  EXPECT_EQ(set.GetBlockCount(), 0);
  set.SetBlocks({std::make_shared<blocks::CubeBlock>()});
  set.SetAtlases({std::make_shared<blocks::Atlas>()});
  EXPECT_EQ(set.GetBlockCount(), 1);
  EXPECT_EQ(set.GetBlock(0)->GetAtlas(), nullptr);  // nothing initialised it
}

}  // namespace
