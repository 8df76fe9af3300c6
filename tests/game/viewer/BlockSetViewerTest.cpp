#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/gfx/MeshFilter.h"
#include "engine/gui/Gui.h"
#include "game/GameFixture.h"
#include "game/GameWorld.h"
#include "game/viewer/BlockSetChooser.h"
#include "game/viewer/BlockSetViewer.h"

namespace {
using blocks::BlockSet;
using game::BlockSetChooser;
using game::BlockSetViewer;
using game_test::MakeBlock;
using game_test::MakeBlockSet;

// A cube and a cross block build meshes of different sizes, which tells which one is shown.
std::shared_ptr<BlockSet> CubeAndCross() {
  return MakeBlockSet({MakeBlock("Cube"), MakeBlock<blocks::CrossBlock>("Cross")});
}

// A set whose block array holds an empty entry at `hole` (the reader never makes one; a set built in code can).
std::shared_ptr<BlockSet> WithHole(std::vector<std::shared_ptr<blocks::Block>> blocks, size_t hole) {
  auto set = MakeBlockSet(blocks);
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(hole), nullptr);
  set->SetBlocks(std::move(blocks));
  return set;
}

size_t PreviewVertexCount(const blocks::Block& block) { return block.Build().GetVertices().size(); }

class BlockSetViewerTest : public game_test::GameFixture {
 protected:
  // The chooser and viewer on one object, started with `sets` and the chooser at `index`.
  BlockSetViewer& Start(std::vector<std::shared_ptr<BlockSet>> sets, int32_t index) {
    auto& object = engine::GameObject::Create("Preview");
    chooser_ = &object.AddComponent<BlockSetChooser>();
    chooser_->blockSetList = std::move(sets);
    chooser_->index = index;
    viewer_ = &object.AddComponent<BlockSetViewer>();
    Step();
    return *viewer_;
  }
  std::shared_ptr<engine::Mesh> Mesh() const { return viewer_->GetComponent<engine::MeshFilter>()->mesh; }

  // The middle of row `row` of a list drawn at `list` (rows are kRowHeight apart, under the box's
  // padding and the scroll view's margin).
  static glm::vec2 Row(const engine::Rect& list, int row) {
    const engine::GuiSkin& skin = engine::Gui::Skin();
    return {list.Center().x,
            list.y + skin.box.padding.top + skin.scrollView.margin.top + BlockSetChooser::kRowHeight * (row + 0.5f)};
  }

  BlockSetChooser* chooser_ = nullptr;
  BlockSetViewer* viewer_ = nullptr;
};

TEST_F(BlockSetViewerTest, TheChooserShowsTheSetAtItsIndexAndAnIndexOutsideTheListShowsNoBlocks) {
  const auto first = CubeAndCross(), second = CubeAndCross();
  struct Case {
    std::vector<std::shared_ptr<BlockSet>> sets;
    int32_t index;
    std::shared_ptr<BlockSet> shown;
  };
  const std::vector<Case> cases = {
      {{first, second}, 0, first},
      {{first, second}, 1, second},
      {{first, second}, 2, nullptr},
      {{first, second}, -1, nullptr},
      {{}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sets.size() << " sets, index " << c.index);
    const BlockSetViewer& viewer = Start(c.sets, c.index);
    EXPECT_EQ(viewer.blockSet, c.shown);
    EXPECT_EQ(viewer.HasBlocks(), c.shown != nullptr);
    EXPECT_EQ(Mesh() != nullptr, c.shown != nullptr);
    Step(3);  // the GUI of a chooser without a set draws the message and takes no wrong index
    engine::Destroy(viewer.gameObject());
    Step();
  }
}

TEST_F(BlockSetViewerTest, ANewSetKeepsTheBlockIndexClampedAndAnEmptyEntryLeavesNoMesh) {
  BlockSetViewer& viewer = Start({}, 0);
  const auto set = CubeAndCross();
  struct Case {
    int32_t index;
    std::shared_ptr<BlockSet> set;
    int32_t expected;
    bool mesh;
  };
  const auto withEmpty = WithHole({MakeBlock("Cube")}, 1);
  const auto noBlocks = MakeBlockSet({});
  const std::vector<Case> cases = {
      {0, set, 0, true},        {1, set, 1, true},       {7, set, 1, true},      {-3, set, 0, true},
      {5, withEmpty, 1, false}, {4, noBlocks, 4, false}, {1, nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "index " << c.index << ", " << (c.set ? c.set->GetBlockCount() : -1)
                                      << " blocks");
    viewer.index = c.index;
    viewer.SetBlockSet(c.set);
    EXPECT_EQ(viewer.index, c.expected);
    ASSERT_EQ(Mesh() != nullptr, c.mesh);
    if (c.mesh) {
      EXPECT_EQ(Mesh()->VertexCount(), PreviewVertexCount(*c.set->GetBlock(c.expected)));
    }
    Step();  // draws the list and the caption of every case
  }
}

TEST_F(BlockSetViewerTest, ClickingABlockBuildsItAndClickingTheChosenOneRebuildsNothing) {
  BlockSetViewer& viewer = Start({CubeAndCross()}, 0);
  const engine::Rect list = BlockSetChooser::ListRect(true);
  const std::shared_ptr<engine::Mesh> cube = Mesh();
  Click(Row(list, 0));
  EXPECT_EQ(viewer.index, 0);
  EXPECT_EQ(Mesh(), cube);
  Click(Row(list, 1));
  EXPECT_EQ(viewer.index, 1);
  EXPECT_NE(Mesh(), cube);
  EXPECT_EQ(Mesh()->VertexCount(), PreviewVertexCount(*viewer.blockSet->GetBlock(1)));
  const std::shared_ptr<engine::Mesh> cross = Mesh();
  Click(Row(list, 1));
  EXPECT_EQ(Mesh(), cross);
}

TEST_F(BlockSetViewerTest, EmptyEntriesTakeNoRowAndTheRowsKeepTheirIndexInTheSet) {
  BlockSetViewer& viewer = Start({WithHole({MakeBlock("A"), MakeBlock<blocks::CrossBlock>("C")}, 1)}, 0);
  const engine::Rect list = BlockSetChooser::ListRect(true);
  Click(Row(list, 1));
  EXPECT_EQ(viewer.index, 2);
  Click(Row(list, 2));  // below the last row
  EXPECT_EQ(viewer.index, 2);
  Click(Row(list, 0));
  EXPECT_EQ(viewer.index, 0);
}

TEST_F(BlockSetViewerTest, ClickingASetShowsItWithTheBlockIndexClampedAndClickingTheShownSetChangesNothing) {
  const auto big = CubeAndCross(), small = MakeBlockSet({MakeBlock("Only")});
  BlockSetViewer& viewer = Start({big, small}, 0);
  const engine::Rect sets = BlockSetChooser::ListRect(false);
  Click(Row(BlockSetChooser::ListRect(true), 1));
  const std::shared_ptr<engine::Mesh> cross = Mesh();
  Click(Row(sets, 0));
  EXPECT_EQ(Mesh(), cross);
  Click(Row(sets, 1));
  EXPECT_EQ(chooser_->index, 1);
  EXPECT_EQ(viewer.blockSet, small);
  EXPECT_EQ(viewer.index, 0);
  Click(Row(sets, 0));
  EXPECT_EQ(viewer.blockSet, big);
  EXPECT_EQ(viewer.index, 0);  // clamped for the small set, kept since
}

TEST_F(BlockSetViewerTest, BackReturnsToTheMenu) {
  WriteAsset("scenes/build.json", R"(["MainMenu", "Viewer"])");
  WriteAsset("scenes/MainMenu.json", R"({"objects": []})");
  Start({CubeAndCross()}, 0);
  Step();
  for (const engine::Gui::PaintedButton& button : engine::Gui::PaintedButtons())
    if (button.text == BlockSetChooser::kBack) Click(button.rect.Center());
  Step();
  EXPECT_EQ(Engine().ActiveScene().Name(), "MainMenu");
}

}  // namespace

namespace {

// A block 4 units in front of a camera with a 60° field of view: full size where the middle is
// roomy, smaller where the columns leave a narrow middle or the screen is low.
TEST(BlockSetViewerPreviewScaleTest, TheBlockKeepsItsSizeWhereItFitsAndShrinksWhereTheMiddleIsNarrow) {
  const float height = 2.0f * 4.0f * std::tan(glm::radians(30.0f));  // 4.62 units across the screen's height
  struct Case {
    const char* what;
    glm::vec2 screen;
    float side, expected;
  };
  const Case cases[] = {
      {"a wide screen", {1280, 720}, 180, 1.0f},
      {"a narrow portrait screen",
       {400, 700},
       120,
       BlockSetViewer::kWidthShare * height * 160 / 700 / BlockSetViewer::kPreviewExtent},
      {"columns that leave nothing", {400, 700}, 200, 0.0f},
      {"a screen without pixels", {0, 0}, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(BlockSetViewer::PreviewScale(c.screen, c.side, 60.0f, 4.0f), c.expected, 1e-5f);
  }
}

}  // namespace
