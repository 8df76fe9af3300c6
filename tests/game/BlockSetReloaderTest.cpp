/*
 * Tests how an edited block set file replaces the set a running game uses. The fixture writes a
 * set, loads it, gives it to a map, installs the reloader and polls once for a baseline. The
 * reload tests then save a new file or remove it, step a second of frames for the reloader to
 * notice, and compare the holders with old_. A readable file must have put a fresh set in place,
 * with cells and selection carried over by index; a broken one must leave the old set running and
 * show a message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GameWorld.h"
#include "blocks/BlockSet.h"
#include "blocks/BlocksRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/MeshFilter.h"
#include "game/edit/Builder.h"
#include "game/inventory/InventoryGUI.h"
#include "game/menu/GameSetup.h"
#include "game/reload/BlockSetReloader.h"
#include "game/viewer/BlockSetChooser.h"
#include "game/viewer/BlockSetViewer.h"
#include "render/ChunkRenderer.h"
#include "world/LightConsistencyCheck.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"
#include "world/WorldRegistration.h"

namespace {
using world::Vector3i;

constexpr const char* kPath = "blocksets/Test.xml";
constexpr int kOneSecond = 60;  // frames

struct Entry {
  std::string name;
  int atlas = 0;  // atlas 1 is see-through
  int light = 0;
};

std::string SetText(const std::vector<Entry>& blocks) {
  std::string text = "<BlockSet>\n<AtlasList><Atlas/><Atlas><alpha>True</alpha></Atlas></AtlasList>\n<BlockList>\n";
  for (const Entry& e : blocks)
    text += "<CubeBlock><name>" + e.name + "</name><atlas>" + std::to_string(e.atlas) + "</atlas><light>" +
            std::to_string(e.light) + "</light></CubeBlock>\n";
  return text + "</BlockList>\n</BlockSet>\n";
}

// Position is index: Stone 0, Dirt 1, Glass 2, Lamp 3, Wood 4, Leaves 5. Wood and Leaves are there
// for the tree generator.
const std::vector<Entry> kFirst = {{"Stone"}, {"Dirt"}, {"Glass", 1}, {"Lamp", 0, 12}, {"Wood"}, {"Leaves", 1}};

class BlockSetReloaderTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    blocks::RegisterBlocks();
    world::RegisterWorldComponents();
    WriteAsset(kPath, SetText(kFirst));
    old_ = engine::Assets::Load<blocks::BlockSet>(kPath);
    ASSERT_NE(old_, nullptr);
    map_ = &game_test::AddMap(old_);
    builder_ = &engine::GameObject::Create("Player").AddComponent<game::Builder>();
    inventory_ = &engine::GameObject::Create("Interface").AddComponent<game::InventoryGUI>();
    reloader_ = game::BlockSetReloader::Install(true);
    ASSERT_NE(reloader_, nullptr);
    Step();
    reloader_->Poll();  // the first look at a held set's file takes its state
  }

  // Writes the file as an editor saves it: a later modification time even within the clock's resolution.
  void Save(const std::string& text) {
    const std::string path = engine::Assets::Path(kPath);
    std::error_code missing;
    // Read before the write and with an error code, so that a file the test has deleted throws
    // nothing and the new one keeps the time of its writing. Otherwise the time becomes one second
    // past the old one, so saves in quick succession still move forward.
    const auto before = std::filesystem::last_write_time(path, missing);
    WriteAsset(kPath, text);
    if (!missing) std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
  }
  // Blocks of the first set stay valid after a swap because old_ keeps that set alive.
  const blocks::Block* Old(const std::string& name) const { return old_->GetBlock(name); }
  const blocks::BlockSet& Running() const { return *map_->GetBlockSet(); }

  std::shared_ptr<blocks::BlockSet> old_;
  world::Map* map_ = nullptr;
  game::Builder* builder_ = nullptr;
  game::InventoryGUI* inventory_ = nullptr;
  game::BlockSetReloader* reloader_ = nullptr;
};

TEST_F(BlockSetReloaderTest, ASavedSetReplacesTheRunningOneEverywhereAndCellsKeepTheirIndex) {
  auto* generator = &map_->gameObject().AddComponent<world::WorldGenerator>();
  // These cells hold indices 0, 1 and 3 of the first set; the fresh set below has indices 0 to 2,
  // so the first two change block and the third goes empty.
  map_->SetBlock({Old("Stone"), world::BlockDirection::X_PLUS}, 1, 1, 1);
  map_->SetBlock(Old("Dirt"), 2, 1, 1);
  map_->SetBlock(Old("Lamp"), 3, 1, 1);
  map_->SetDirty({0, 0, 0});
  // Never drawn: one in a column the generator has claimed, one in a column it has not (only a ring of cells).
  map_->SetBlock(Old("Stone"), 40, 1, 1);
  map_->SetBlock(Old("Stone"), 56, 1, 1);
  // Chunks are 16 cells wide: x = 40 falls in chunk 2, marked as built here, and x = 56 in chunk
  // 3, left unmarked.
  generator->GetColumnMap().SetBuilt(2, 0);
  inventory_->SetEnabled(false);  // a holder switched off still lets go of the old blocks
  Step(kOneSecond);
  ASSERT_EQ(map_->GetBlockSet(), old_) << "an unchanged file is not read again";

  engine::LogCapture log(true);
  Save(SetText({{"Rock"}, {"Soil"}, {"Glass", 1}}));
  Step(kOneSecond);

  const std::shared_ptr<blocks::BlockSet>& fresh = map_->GetBlockSet();
  ASSERT_NE(fresh, old_);
  ASSERT_EQ(fresh->GetBlockCount(), 3);
  EXPECT_EQ(engine::Assets::Load<blocks::BlockSet>(kPath), fresh) << "later loads meet the fresh set";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "read again"));
  EXPECT_EQ(map_->GetBlock(1, 1, 1), world::BlockData(fresh->GetBlock(0), world::BlockDirection::X_PLUS));
  EXPECT_EQ(map_->GetBlock(2, 1, 1).block, fresh->GetBlock(1));
  EXPECT_TRUE(map_->GetBlock(3, 1, 1).IsEmpty()) << "index 3 is gone from the fresh set";
  const render::ChunkRenderer* renderer = map_->GetChunk({0, 0, 0})->GetChunkRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->blockSet, fresh);
  ASSERT_NE(map_->GetChunk({2, 0, 0})->GetChunkRenderer(), nullptr) << "a claimed column is drawn anew";
  EXPECT_EQ(map_->GetChunk({3, 0, 0})->GetChunkRenderer(), nullptr) << "an unclaimed one waits for its turn";
  EXPECT_EQ(inventory_->blockSet, fresh);
  EXPECT_TRUE(generator->GetTreeGenerators().empty()) << "the fresh set has no Wood and Leaves";
}

TEST_F(BlockSetReloaderTest, TheViewerShowsAndTheStartMenusChoiceKeepsTheFreshSet) {
  engine::GameObject& preview = engine::GameObject::Create("Preview");
  auto& chooser = preview.AddComponent<game::BlockSetChooser>();
  chooser.blockSetList = {old_};
  auto& viewer = preview.AddComponent<game::BlockSetViewer>();
  viewer.index = 1;
  viewer.SetBlockSet(old_);
  // This is static and would outlast the test, so it is cleared again at the end.
  game::GameSetup::blockSet = old_;
  Step();
  // Holding the old mesh keeps its address in use, so a rebuilt mesh cannot compare equal by
  // chance.
  const std::shared_ptr<engine::Mesh> before = preview.GetComponent<engine::MeshFilter>()->mesh;
  // The viewer's index 1 was Dirt and is now Soil, which also moves to the see-through atlas.
  Save(SetText({{"Rock"}, {"Soil", 1}, {"Glass", 1}}));
  Step(kOneSecond);
  const std::shared_ptr<blocks::BlockSet>& fresh = map_->GetBlockSet();
  ASSERT_NE(fresh, old_);
  EXPECT_EQ(viewer.blockSet, fresh);
  EXPECT_EQ(viewer.index, 1);
  EXPECT_EQ(chooser.blockSetList, std::vector<std::shared_ptr<blocks::BlockSet>>{fresh});
  EXPECT_NE(preview.GetComponent<engine::MeshFilter>()->mesh, before) << "the preview is built anew";
  EXPECT_EQ(game::GameSetup::blockSet, fresh) << "a world loaded later gets the fresh set";
  game::GameSetup::blockSet = nullptr;
}

TEST_F(BlockSetReloaderTest, GeneratorsLookTheirBlocksUpInTheFreshSet) {
  const auto* generator = &map_->gameObject().AddComponent<world::WorldGenerator>();
  Step();
  ASSERT_EQ(generator->GetTreeGenerators().size(), 1u);
  // Wood moves from index 4 to 1 and Leaves from 5 to 0, so a generator that went by index would
  // end up with the wrong blocks; here the name decides.
  Save(SetText({{"Leaves", 1}, {"Wood"}, {"Stone"}}));
  Step(kOneSecond);
  ASSERT_NE(map_->GetBlockSet(), old_);
  ASSERT_EQ(generator->GetTreeGenerators().size(), 1u);
  EXPECT_EQ(generator->GetTreeGenerators()[0].GetWood(), Running().GetBlock("Wood"));
  EXPECT_EQ(generator->GetTreeGenerators()[0].GetLeaves(), Running().GetBlock("Leaves"));
}

struct BrokenCase {
  const char* what;
  std::optional<std::string> text;  // none: the file is deleted
  const char* message;              // a part of what the player is shown
};

class BrokenSaveTest : public BlockSetReloaderTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSaveTest, KeepsTheRunningSetAndShowsTheReadersMessageForAWhile) {
  map_->SetBlock(Old("Dirt"), 2, 1, 1);
  engine::LogCapture log(true);
  if (GetParam().text)
    Save(*GetParam().text);
  else
    std::filesystem::remove(engine::Assets::Path(kPath));
  Step(kOneSecond);

  EXPECT_EQ(map_->GetBlockSet(), old_);
  EXPECT_EQ(engine::Assets::Load<blocks::BlockSet>(kPath), old_);
  EXPECT_EQ(map_->GetBlock(2, 1, 1).block, Old("Dirt"));
  EXPECT_EQ(inventory_->blockSet, old_);
  EXPECT_NE(reloader_->GetMessage().find(GetParam().message), std::string::npos) << reloader_->GetMessage();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, reloader_->GetMessage())) << "the message is in the log too";

  // The message has to run out and stay gone: a file that was read again on each poll would bring
  // it back.
  Step(static_cast<int>(game::BlockSetReloader::kMessageSeconds * kOneSecond));
  EXPECT_EQ(reloader_->GetMessage(), "");
  EXPECT_EQ(map_->GetBlockSet(), old_) << "a broken file is not read again until it is saved";

  // Text equal to the first set still counts as a save and gives a new set, so Dirt is compared
  // with the running set's block, not the old one.
  Save(SetText(kFirst));
  Step(kOneSecond);
  EXPECT_NE(map_->GetBlockSet(), old_) << "the mended file is taken";
  EXPECT_EQ(map_->GetBlock(2, 1, 1).block, Running().GetBlock("Dirt"));
}

// The failures differ in kind: XML that does not close, an unknown class, a value out of range, no
// content and no file. BadLight's ":5:" is the line of Lamp, after three lines of header and one
// for Stone; its light of 16 is refused where the first set's 12 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSaveTest,
    testing::Values(BrokenCase{"MalformedXml", "<BlockSet><AtlasList>\n<Atlas/>\n</BlockSet>", "malformed XML"},
                    BrokenCase{"UnknownClass", "<BlockSet><AtlasList/><BlockList><Slab/></BlockList></BlockSet>",
                               "no block class named \"Slab\""},
                    BrokenCase{"BadLight", SetText({{"Stone"}, {"Lamp", 0, 16}}), ":5: block 1 (CubeBlock): light 16"},
                    BrokenCase{"EmptyFile", "", "the file is empty"}, BrokenCase{"Deleted", std::nullopt, "Block set"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.what; });

struct SelectionCase {
  const char* what;
  const char* selected;  // in the first set
  std::vector<Entry> fresh;
  int expected;  // index in the fresh set; -1 for none
};

class SelectionTest : public BlockSetReloaderTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTest, TheBuildersSelectionKeepsItsIndex) {
  builder_->SetSelectedBlock(GetParam().selected ? Old(GetParam().selected) : nullptr);
  Save(SetText(GetParam().fresh));
  Step(kOneSecond);
  ASSERT_NE(map_->GetBlockSet(), old_);
  EXPECT_EQ(builder_->GetSelectedBlock(), Running().GetBlock(GetParam().expected));
}

// Dirt is index 1, so it turns into Soil, or into Stone when the order is swapped, even though
// Dirt still exists. Lamp is index 3, which a set of two blocks lacks.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionTest,
                         testing::Values(SelectionCase{"RenamedKeepsItsPlace", "Dirt", {{"Rock"}, {"Soil"}}, 1},
                                         SelectionCase{
                                             "ReorderedFollowsTheIndexNotTheName", "Dirt", {{"Dirt"}, {"Stone"}}, 1},
                                         SelectionCase{"RemovedIndexSelectsNothing", "Lamp", {{"Stone"}, {"Dirt"}}, -1},
                                         SelectionCase{"NoneStaysNone", nullptr, kFirst, -1}),
                         [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.what; });

struct LightCase {
  const char* what;
  std::vector<Entry> fresh;
};

class RelightTest : public BlockSetReloaderTest, public testing::WithParamInterface<LightCase> {};

// A lamp behind a glass pane on a stone floor, lit by sun and lamp; after the save the light is what the fresh
// blocks give from scratch.
TEST_P(RelightTest, ChangedLightOrSeeThroughRelightsTheWorld) {
  // SetBlockAndRecompute updates the light with each block, so the light is up to date before the
  // save.
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z) map_->SetBlockAndRecompute(world::BlockData(Old("Stone")), {x, 1, z});
  // The world's chunk columns reach one further each way, as the light check copies them.
  map_->SetBlockAndRecompute(world::BlockData(Old("Stone")), {-16, 1, -16});
  // With 16 cells to a chunk, x = -16 lies in chunk -1 and x = 31 in chunk 1, one to either side
  // of the tested column 0.
  map_->SetBlockAndRecompute(world::BlockData(Old("Stone")), {31, 1, 31});
  map_->SetBlockAndRecompute(world::BlockData(Old("Lamp")), {8, 2, 8});
  map_->SetBlockAndRecompute(world::BlockData(Old("Glass")), {8, 2, 9});
  map_->SetBlockAndRecompute(world::BlockData(Old("Glass")), {8, 3, 8});
  const std::vector<Vector3i> probes = {{8, 2, 10}, {8, 0, 8}};  // behind the pane, under the floor
  const auto light = [&] {
    std::vector<int> levels;
    for (const Vector3i& p : probes) levels.push_back(map_->GetLightmap().GetLight(p));
    return levels;
  };
  const std::vector<int> before = light();

  Save(SetText(GetParam().fresh));
  Step(kOneSecond);
  ASSERT_NE(map_->GetBlockSet(), old_);
  // Compares the stored light of chunk column (0, 0) with light computed afresh, so values left
  // over from the old blocks show up as differences.
  const auto differences = world::LightConsistencyCheck::Compare(*map_, {0, 0}, {0, 0});
  EXPECT_TRUE(differences.empty()) << world::LightConsistencyCheck::Describe(differences);
  EXPECT_NE(light(), before) << "the change reaches the light";
}

// Apart from the missing Wood and Leaves, which this world does not hold, each case changes one
// thing: the lamp's level, whether the pane or the floor lets light through, or whether the lamp
// exists. Without Lamp, index 3 is gone, so its cell goes empty and its light must go too.
INSTANTIATE_TEST_SUITE_P(Cases, RelightTest,
                         testing::Values(LightCase{"DimmerLamp", {{"Stone"}, {"Dirt"}, {"Glass", 1}, {"Lamp", 0, 4}}},
                                         LightCase{"OpaqueGlass", {{"Stone"}, {"Dirt"}, {"Glass", 0}, {"Lamp", 0, 12}}},
                                         LightCase{"SeeThroughStone",
                                                   {{"Stone", 1}, {"Dirt"}, {"Glass", 1}, {"Lamp", 0, 12}}},
                                         LightCase{"LampRemoved", {{"Stone"}, {"Dirt"}, {"Glass", 1}}}),
                         [](const testing::TestParamInfo<LightCase>& info) { return info.param.what; });

TEST_F(BlockSetReloaderTest, OneReloaderServesEverySceneUntilAskedNotTo) {
  // The reloader was installed before this scene was loaded; finding the same pointer afterwards
  // shows it was carried over and not made anew.
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  EXPECT_EQ(Engine().FindObjectOfType<game::BlockSetReloader>(), reloader_) << "it outlives the scene";
  EXPECT_EQ(game::BlockSetReloader::Install(false), nullptr);
}

class PhoneReloaderTest : public game_test::GameFixture {
 protected:
  engine::EngineOptions Options() const override {
    // Starts from the fixture's own options, so the phone flag is the one difference.
    engine::EngineOptions options = GameFixture::Options();
    options.phone = true;
    return options;
  }
};

TEST_F(PhoneReloaderTest, APhoneNeverWatchesFiles) {
  // Asks with true, so it is the phone option that refuses; the search then confirms that no
  // reloader was left in the scene.
  EXPECT_EQ(game::BlockSetReloader::Install(true), nullptr);
  EXPECT_EQ(Engine().FindObjectOfType<game::BlockSetReloader>(), nullptr);
}

}  // namespace
