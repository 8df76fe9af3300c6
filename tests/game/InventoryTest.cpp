/*
 * Drives the block inventory with simulated clicks, pointer moves and keys, at three levels. The
 * grid tests draw the cells through a probe component in a plain area, the window test checks pure
 * layout arithmetic, and the scene tests run the inventory with a map, a builder and the game
 * state. Pixel positions are worked out from the layout's margins and columns, so a change of
 * padding or column count moves the clicks off their cells. State carries over between the steps
 * of a scene test, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "GameWorld.h"
#include "engine/core/Rotation.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPad.h"
#include "game/edit/Builder.h"
#include "game/inventory/InventoryGUI.h"
#include "game/state/GameGUI.h"
#include "game/state/GameStateManager.h"
#include "player/CharacterCollider.h"
#include "support/GuiProbe.h"

namespace {
using engine::Key;
using game::InventoryGUI;
using testing_support::GuiProbe;

using InventoryGridTest = game_test::GameFixture;

// The grid in an 800-pixel-wide area: the scroll view (margin 4) gives each of the 8 columns 99
// pixels, and tiles are square.
TEST_F(InventoryGridTest, RowsHoldEightCellsAndEmptyCellsTakeRoomButCannotBeSelected) {
  // 800 less the margin of 4 on both sides leaves 792, and 792 / 8 = 99. The centre of cell 9 (row
  // 1, column 1) is then at 4 + 99 × 1.5 = 152.5 on both axes.
  constexpr float kOrigin = 4.0f, kCell = 99.0f;
  for (const int count : {10, 8, 0}) {
    SCOPED_TRACE(::testing::Message() << count << " blocks");
    const auto set = game_test::MakeCubeSet(count);
    glm::vec2 scroll{0.0f};
    const blocks::Block* selected = nullptr;
    // The lambda holds references to this round's locals, so the probe has to be gone before the
    // round ends.
    auto& probe = engine::GameObject::Create("Grid").AddComponent<GuiProbe>([&] {
      engine::GuiLayout::BeginArea({0, 0, 800, 400});
      selected = InventoryGUI::DrawInventory(set.get(), scroll, selected);
      engine::GuiLayout::EndArea();
    });
    // Three rows end at 4 + 3 × 99 = 301, inside the area's 400 pixels, so no cell needs
    // scrolling. With 10 blocks, cells 10 to 23 are empty.
    for (int k = 0; k < 3 * InventoryGUI::kColumns; ++k) {
      const int row = k / InventoryGUI::kColumns, column = k % InventoryGUI::kColumns;
      // Cleared before each click, so that a block chosen by an earlier click cannot pass for the
      // result of this one.
      selected = nullptr;
      Click({kOrigin + kCell * (column + 0.5f), kOrigin + kCell * (row + 0.5f)});
      EXPECT_EQ(selected, set->GetBlock(k)) << "cell " << k;  // null past the last block
    }
    engine::Destroy(probe.gameObject());
    Step();
  }
}

TEST_F(InventoryGridTest, ClickingTheSelectedTileKeepsItAndATileWithoutABlockNeverReportsAPress) {
  const auto set = game_test::MakeCubeSet(2);
  glm::vec2 scroll{0.0f};
  // The selection starts on the tile that is clicked below, so a grid that toggled would leave
  // null here.
  const blocks::Block* selected = set->GetBlock(1);
  bool emptyPressed = false;
  engine::GameObject::Create("Grid").AddComponent<GuiProbe>([&] {
    engine::GuiLayout::BeginArea({0, 0, 800, 400});
    selected = InventoryGUI::DrawInventory(set.get(), scroll, selected);
    engine::GuiLayout::EndArea();
    engine::GuiLayout::BeginArea({0, 500, 100, 100});
    // Gathered with |= because the probe draws many times: a press reported in one pass must not
    // be overwritten by the next. The area starts at y = 500, below the grid's, so the two clicks
    // cannot reach each other's target.
    emptyPressed |= InventoryGUI::DrawBlock(nullptr, true);
    engine::GuiLayout::EndArea();
  });
  Click({4 + 99 * 1.5f, 50});
  EXPECT_EQ(selected, set->GetBlock(1));
  Click({50, 550});
  EXPECT_FALSE(emptyPressed);
}

TEST(InventoryWindowTest, TheWindowKeepsClearOfTheButtonsAndItsCellsStayLarge) {
  struct Case {
    glm::vec2 screen;
    bool phone;
  };
  const Case cases[] = {{{1280, 720}, false}, {{400, 700}, false}, {{1280, 720}, true},
                        {{400, 700}, true},   {{320, 480}, true},  {{480, 320}, true}};
  // The pad is used without an engine or a scene: its button bounds depend on the buttons added
  // and the screen size passed in.
  engine::TouchPad pad;  // with the world scene's buttons
  for (engine::Key key : {Key::T, Key::R, Key::E, Key::Escape, Key::P}) pad.AddKeyButton(key, "Label");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << (c.phone ? " phone" : ""));
    // Zero bounds stand for a screen without touch buttons.
    const glm::vec4 buttons = c.phone ? pad.ButtonBounds(c.screen) : glm::vec4(0.0f);
    const engine::Rect r = InventoryGUI::WindowRect(c.screen, buttons);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= c.screen.x && r.yMax() <= c.screen.y) << "on the screen";
    // Clear means that the window ends left of the buttons or above them. A zero width in z means
    // there are no buttons to avoid.
    const bool clear = r.xMax() <= buttons.x || r.yMax() <= buttons.y || buttons.z == 0.0f;
    EXPECT_TRUE(clear) << "clear of the buttons";
    // With 8 columns this asks for a window at least 272 pixels wide, even on the 320-pixel
    // screen.
    EXPECT_GE(r.width / InventoryGUI::kColumns, 34.0f) << "cells large enough to press";
    EXPECT_GE(r.height, 150.0f) << "rows enough to see";
  }
  // A desktop's window: half the width, 0.6 of the height, centred.
  const engine::Rect desktop = InventoryGUI::WindowRect({1280, 720}, glm::vec4(0.0f));
  // Half of 1280 is 640, which leaves 320 on each side; 0.6 × 720 = 432 leaves 144 above and
  // below.
  EXPECT_FLOAT_EQ(desktop.x, 320);
  EXPECT_FLOAT_EQ(desktop.y, 144);
  EXPECT_FLOAT_EQ(desktop.width, 640);
  EXPECT_FLOAT_EQ(desktop.height, 432);
}

// A world scene: a map with a stone 5 cells ahead of the player's camera, the builder, and the
// interface with the inventory.
class InventoryTest : public game_test::GameFixture {
 protected:
  // The map, its set and the builder exist before the closing Step, in which the inventory starts
  // and finds them by itself; nothing here hands them over. The camera is the player's child and
  // neither is moved, so both look from the origin towards the stone.
  void SetUp() override {
    GameFixture::SetUp();
    set_ = game_test::MakeCubeSet(10);
    map_ = &game_test::AddMap(set_);
    map_->SetBlock(set_->GetBlock(0), kStone);
    engine::GameObject& player = engine::GameObject::Create("Player");
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.transform().SetParent(&player.transform());
    eye.AddComponent<engine::Camera>();
    player.AddComponent<player::CharacterCollider>();
    builder_ = &player.AddComponent<game::Builder>();
    engine::GameObject& ui = engine::GameObject::Create("Interface");
    ui.AddComponent<game::GameStateManager>();
    inventory_ = &ui.AddComponent<InventoryGUI>();
    Step();
  }
  // Row 0 of the window (640 × 432 at 320, 144): inside its padding (10 left, 36 top) and the
  // scroll view's margin of 4, 8 columns of 76.5 pixels.
  static glm::vec2 WindowCell(int column) { return {334.0f + 76.5f * (column + 0.5f), 184.0f + 38.25f}; }

  // The builder puts a block against the near side of this stone, which is why the tests look at
  // cell (0, 0, 4).
  static constexpr world::Vector3i kStone{0, 0, 5};
  std::shared_ptr<blocks::BlockSet> set_;
  // The scene's objects own these components; the fixture only points at them.
  world::Map* map_ = nullptr;
  game::Builder* builder_ = nullptr;
  InventoryGUI* inventory_ = nullptr;
};

TEST_F(InventoryTest, TakesTheMapsBlockSetAndTheBuilderAtStart) {
  EXPECT_EQ(inventory_->blockSet, set_);
  EXPECT_EQ(inventory_->builder.Get(), builder_);
  EXPECT_FALSE(inventory_->show);
  EXPECT_EQ(builder_->GetSelectedBlock(), nullptr);
}

TEST_F(InventoryTest, EOpensAndClosesWhilePlayingAndPausingClosesIt) {
  struct Step {
    Key key;
    bool show;
    const char* what;
  };
  // One continuous walk, not separate cases: each row starts from the state the row before it
  // left. Escape pauses in the fourth row and resumes in the sixth.
  const Step steps[] = {
      {Key::E, true, "E opens"},
      {Key::E, false, "E closes"},
      {Key::E, true, "E opens again"},
      {Key::Escape, false, "pausing closes"},
      {Key::E, false, "E does nothing while paused"},
      {Key::Escape, false, "it stays closed after resuming"},
      {Key::E, true, "E opens once playing"},
  };
  for (const Step& s : steps) {
    TapKey(s.key);
    EXPECT_EQ(inventory_->show, s.show) << s.what;
    // The cursor is compared with the window only while playing, so the two paused rows skip this
    // check.
    if (game::GameStateManager::IsPlaying()) {
      EXPECT_EQ(engine::Input::CursorVisible(), s.show) << s.what;
    }
  }
}

TEST_F(InventoryTest, OnAPhoneTheOpenWindowTakesTheTouchesOfTheStickAndLookArea) {
  engine::EngineOptions phone = Engine().Options();
  phone.phone = true;
  // The keys below go straight to this module, because its touch pad is the one being examined.
  auto* touch = Engine().AddModule(std::make_unique<engine::InputModule>(phone));
  // The first tap of E opens the window and the second closes it, so the stick is seen both giving
  // way and coming back.
  for (const bool open : {true, false}) {
    touch->KeyDown(Key::E);
    Step();
    touch->KeyUp(Key::E);
    Step();
    ASSERT_EQ(inventory_->show, open);
    EXPECT_EQ(touch->Pad().MovementShown(), !open);
    EXPECT_TRUE(touch->Pad().Shown()) << "the buttons stay, to close it";
  }
}

TEST_F(InventoryTest, ClickingATileSelectsItForTheBuilderAndPlacesNothing) {
  TapKey(Key::E);
  ASSERT_TRUE(inventory_->show);
  Click(WindowCell(3));
  EXPECT_EQ(builder_->GetSelectedBlock(), set_->GetBlock(3));
  // Checked before R is pressed: the click on the tile must not also reach the world behind the
  // window.
  EXPECT_TRUE(map_->GetBlock(0, 0, 4).IsEmpty()) << "a click only selects";
  // The window is closed before R, so the placement happens in normal play with the selection made
  // earlier.
  TapKey(Key::E);
  TapKey(Key::R);
  EXPECT_EQ(map_->GetBlock(0, 0, 4).block, set_->GetBlock(3)) << "R puts down the selection";
  TapKey(Key::E);
  Click(WindowCell(7));
  TapKey(Key::E);
  TapKey(Key::E);
  EXPECT_EQ(builder_->GetSelectedBlock(), set_->GetBlock(7)) << "the selection survives closing and reopening";
}

TEST_F(InventoryTest, TheTileUnderThePointerIsNamedAndNothingElse) {
  struct Case {
    const char* name;
    glm::vec2 pointer;
    int block;  // -1: none
  };
  // The window's content starts at 144 + 36 = 180, so y = 160 is in the title bar. One row down,
  // column 4 is cell 12, past the 10 blocks.
  const Case cases[] = {
      {"the first tile", WindowCell(0), 0},
      {"the last tile of the row", WindowCell(7), 7},
      {"an empty cell of the second row", WindowCell(4) + glm::vec2(0, 76.5f), -1},
      {"the window's title bar", {640, 160}, -1},
      {"outside the window", {100, 100}, -1},
  };
  TapKey(Key::E);
  for (const Case& c : cases) {
    MoveTo(c.pointer);
    Step();
    EXPECT_EQ(inventory_->pointed, c.block < 0 ? nullptr : set_->GetBlock(c.block)) << c.name;
  }
  // The pointer stays on tile 2 while the window closes, so the name has to be cleared by the
  // closing and not by a move.
  MoveTo(WindowCell(2));
  Step();
  ASSERT_EQ(inventory_->pointed, set_->GetBlock(2));
  TapKey(Key::E);
  EXPECT_EQ(inventory_->pointed, nullptr) << "closed, nothing is named";
}

TEST_F(InventoryTest, TheOpenWindowHidesTheControlsHint) {
  // The hint's component sits on the inventory's own object, and gets one frame to start before it
  // is asked.
  auto& hud = inventory_->gameObject().AddComponent<game::GameGUI>();
  Step();
  EXPECT_TRUE(hud.ShowsControls());
  TapKey(Key::E);
  EXPECT_FALSE(hud.ShowsControls());
  TapKey(Key::E);
  EXPECT_TRUE(hud.ShowsControls());
}

}  // namespace
