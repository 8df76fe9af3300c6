/*
 * Checks how a block set answers lookups by index, name, class and atlas, and what comes of
 * loading one from a file that is unreadable, empty or names a failing material. The first fixture
 * imports a small text and compares lookup results with the set's own block list. The file fixture
 * writes assets into a folder of the test, loads them through LoadFile and compares the captured
 * log with the expected message, so a capture has to exist before the load it observes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "blocks/BlockSet.h"
#include "blocks/BlockTestSupport.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "support/EngineFixture.h"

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
  // GoogleTest builds a new fixture object for each test, so a test may change this set, as the
  // material test does, without affecting the others.
  std::shared_ptr<blocks::BlockSet> set_ = Imported(SetText("<Atlas/><Atlas/>", kBlocks));
  // The pointer belongs to set_, and the index isn't checked, so i must be 0 to 4 here.
  const Block* At(int i) const { return set_->GetBlocks()[i].get(); }
};

TEST_F(BlockSetTest, IndexLookupsReturnNothingOutOfRange) {
  EXPECT_EQ(set_->GetBlockCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(set_->GetBlock(i), At(i));
  // With five blocks, 5 is the first index past the end; 1 << 30 shows that a far larger one is
  // refused as well.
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
  // Both wood blocks come back, 1 before 4, while the single lookup above stops at 1.
  EXPECT_EQ(set_->GetBlocks("Wood"), (std::vector<const Block*>{At(1), At(4)}));
  EXPECT_TRUE(set_->GetBlocks("Stone").empty());
}

TEST_F(BlockSetTest, TypedLookupSkipsBlocksOfOtherClasses) {
  // The first Water, at index 0, is a cube, so the lookup has to go on past it to the fluid at
  // index 3.
  EXPECT_EQ(set_->GetBlock<blocks::FluidBlock>("Water"), At(3));
  EXPECT_EQ(set_->GetBlock<blocks::CubeBlock>("Water"), At(0));
  EXPECT_EQ(set_->GetBlock<blocks::FluidBlock>("Wood"), nullptr);
  EXPECT_EQ(set_->GetBlock<Block>("Wood"), At(1));
}

// The argument is the length of the result, not an atlas index: with two atlases, 3 gives their
// two entries and a null to fill up, and 0 or less gives an empty list.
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
  // SetData just keeps the text; the block written in it isn't built, so the count is still 0.
  EXPECT_EQ(set.GetBlockCount(), 0);
  set.SetBlocks({std::make_shared<blocks::CubeBlock>()});
  set.SetAtlases({std::make_shared<blocks::Atlas>()});
  EXPECT_EQ(set.GetBlockCount(), 1);
  EXPECT_EQ(set.GetBlock(0)->GetAtlas(), nullptr);  // nothing initialised it
}

}  // namespace

// Block sets read from files of the test's own assets folder, as a scene's Map loads them.
class BlockSetFileTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    blocks::RegisterBlocks();
    engine::RegisterGfxAssetLoaders();
    // Both materials name the shader Plain, so its sources are written too; that leaves the blend
    // value and the missing texture as the faults under test.
    WriteAsset("shaders/Plain.vert", "void main() {}\n");
    WriteAsset("shaders/Plain.frag", "void main() {}\n");
    WriteAsset("materials/Broken.json", R"({"shader": "Plain", "blend": "glass"})");
    WriteAsset("materials/NoTexture.json", R"({"shader": "Plain", "texture": "textures/Gone.png"})");
  }
  static std::string Path(const std::string& relative) { return engine::Assets::Path(relative); }
};

TEST_F(BlockSetFileTest, ReadFailuresAreErrorsNamingThePathAndGiveNoSet) {
  std::filesystem::create_directories(Path("blocksets/Folder.xml"));
  // resize_file needs an existing file, so an empty one is written first and then stretched to 200
  // * 1048576 = 209715200 bytes, 200 times the limit.
  WriteAsset("blocksets/Huge.xml", "");
  std::filesystem::resize_file(Path("blocksets/Huge.xml"), size_t{200} << 20);  // sparse: nothing to write
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"blocksets/Folder.xml", "cannot open: a folder, not a file"},
      {"blocksets/Huge.xml", "larger than the limit of 1048576 bytes"},
      {"blocksets/Missing.xml", "cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    EXPECT_EQ(blocks::BlockSet::LoadFile(Path(c.file)), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Block set " + Path(c.file) + ": " + c.message))
        << log.Entries()[0].message;
  }
}

TEST_F(BlockSetFileTest, AnEmptyFileIsASetWithoutBlocksAndAWarning) {
  WriteAsset("blocksets/Empty.xml", "");
  engine::LogCapture log;
  const auto set = blocks::BlockSet::LoadFile(Path("blocksets/Empty.xml"));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetBlockCount(), 0);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Block set " + Path("blocksets/Empty.xml") + ": the set has no blocks"));
}

// The menus show a set by its file's name.
TEST_F(BlockSetFileTest, ASetIsNamedAfterItsFile) {
  // Only the last extension is dropped: v2.Winter.xml keeps its first dot and becomes v2.Winter.
  const std::pair<const char*, const char*> cases[] = {{"blocksets/Desert Dunes.xml", "Desert Dunes"},
                                                       {"blocksets/v2.Winter.xml", "v2.Winter"}};
  for (const auto& [file, name] : cases) {
    WriteAsset(file, "");
    const auto set = blocks::BlockSet::LoadFile(Path(file));
    ASSERT_NE(set, nullptr) << file;
    EXPECT_EQ(set->GetName(), name);
  }
}

// A material that does not load leaves its atlas without one, as designed; its messages say which set asked.
TEST_F(BlockSetFileTest, MaterialFailuresNameTheBlockSetAndLine) {
  struct Case {
    const char* material;
    const char* message;  // of the material's loader
  };
  const Case cases[] = {
      {"materials/Missing.json", "materials/Missing.json: cannot open the file"},
      {"materials/Broken.json", "materials/Broken.json: field \"blend\""},
      {"materials/NoTexture.json", "textures/Gone.png: cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    WriteAsset("blocksets/Set.xml", engine::Cat("<BlockSet><AtlasList>\n<Atlas/><Atlas>\n<material>", c.material,
                                                "</material></Atlas></AtlasList><BlockList><CubeBlock><atlas>1</atlas>"
                                                "</CubeBlock></BlockList></BlockSet>"));
    engine::LogCapture log;
    const auto set = blocks::BlockSet::LoadFile(Path("blocksets/Set.xml"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetAtlas(1)->GetMaterial(), nullptr);
    ASSERT_FALSE(log.Entries().empty());
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // entry starts with the set's path, line and field. This must hold for messages from the
    // nested material and texture loads too.
    for (const auto& entry : log.Entries())
      EXPECT_EQ(entry.message.rfind("Block set " + Path("blocksets/Set.xml") + ":3: atlas 1, field \"material\": ", 0),
                0u)
          << entry.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
  }
}
