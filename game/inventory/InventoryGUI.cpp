/*
 * Shows the block set as a scrolling grid in a window and hands the picked block to the builder.
 * Update opens and closes the window, OnGUI sizes it, and DoInventoryWindow passes the builder's
 * selection through DrawInventory and writes the result back. The selection itself lives in the
 * builder; this class keeps the set, the scroll position and the block under the pointer.
 */
#include "game/inventory/InventoryGUI.h"

#include <algorithm>

#include "blocks/Block.h"
#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "game/edit/Builder.h"
#include "game/state/GameStateManager.h"
#include "world/Map.h"

namespace game {
namespace {
using engine::Gui;
using engine::GuiLayout;

// The name in a box over the tile's foot, kept within the grid's width.
void DrawName(const blocks::Block& block, const engine::Rect& tile, float gridLeft, float gridRight) {
  const glm::vec2 size = Gui::Skin().box.CalcSize(block.GetName());
  // The left limit is applied last, so it wins for a name wider than the grid. In a grid from 0 to
  // 200, a name 80 wide on a tile centred at 190 moves from 150 to 120; one 250 wide starts at 0.
  const float x = std::max(gridLeft, std::min(tile.Center().x - size.x * 0.5f, gridRight - size.x));
  Gui::Box({x, tile.yMax() - size.y, size.x, size.y}, block.GetName());
}
}  // namespace

void InventoryGUI::Start() {
  const engine::Engine& engine = engine::Engine::Instance();
  if (const world::Map* map = engine.FindObjectOfType<world::Map>())
    blockSet = map->GetBlockSet();
  else
    engine::Log::Warning(engine::Cat("InventoryGUI on ", gameObject().Name(), ": the scene has no Map; no blocks"));
  builder = engine.FindObjectOfType<Builder>();
  if (!builder)
    engine::Log::Warning(engine::Cat("InventoryGUI on ", gameObject().Name(), ": the scene has no Builder"));
}

void InventoryGUI::Update() {
  const bool wasShown = show;
  if (engine::TouchControls::GetKeyDown(engine::Key::E) && GameStateManager::IsPlaying()) {
    show = !show;
    engine::Input::SetCursorVisible(show);
  }
  // Pausing closes the window whatever the key did this frame.
  if (GameStateManager::IsPause()) show = false;
  // The touch movement controls are told only about a change, not on every frame.
  if (show != wasShown) engine::TouchControls::SetMovementShown(!show);
}

void InventoryGUI::SwapBlockSet(const blocks::BlockSet& /*old*/, const std::shared_ptr<blocks::BlockSet>& fresh) {
  blockSet = fresh;
  // This points into the old set, so it is dropped until the next drawing finds it again.
  pointed = nullptr;
}

engine::Rect InventoryGUI::WindowRect(glm::vec2 screen, glm::vec4 buttons) {
  constexpr float kChrome = 40.0f;  // the window's padding and the scroll view's margins
  engine::Rect free{0.0f, 0.0f, screen.x, screen.y};
  // Buttons with no area leave the whole screen free. Otherwise the window goes to the larger of
  // the strips left of and above them: on a 1000 by 500 screen with buttons from (700, 300), left
  // has 350000 and above 300000, so left is taken.
  if (buttons.z > 0.0f && buttons.w > 0.0f) {
    const engine::Rect left{0.0f, 0.0f, buttons.x, screen.y}, above{0.0f, 0.0f, screen.x, buttons.y};
    free = left.width * left.height >= above.width * above.height ? left : above;
  }
  const float margin = 0.02f * std::min(screen.x, screen.y);
  const glm::vec2 wanted{std::max(0.5f * screen.x, kColumns * kMinCell + kChrome), 0.6f * screen.y};
  // Limits the wanted size to the free strip less a margin on both sides, and to zero when the
  // strip is smaller than the margins.
  const glm::vec2 size = glm::max(glm::min(wanted, glm::vec2(free.width, free.height) - 2.0f * margin), 0.0f);
  return {free.x + (free.width - size.x) * 0.5f, free.y + (free.height - size.y) * 0.5f, size.x, size.y};
}

void InventoryGUI::OnGUI() {
  pointed = nullptr;
  if (!show) return;
  const engine::Rect rect = WindowRect(engine::Screen::Size(), engine::TouchControls::ButtonBounds());
  GuiLayout::Window(
      0, rect, [this](int id) { DoInventoryWindow(id); }, "Inventory");
}

void InventoryGUI::DoInventoryWindow(int /*windowID*/) {
  if (!builder) return;
  builder->SetSelectedBlock(DrawInventory(blockSet.get(), scrollPosition, builder->GetSelectedBlock(), &pointed));
}

const blocks::Block* InventoryGUI::DrawInventory(const blocks::BlockSet* blockSet, glm::vec2& scrollPosition,
                                                 const blocks::Block* selected, const blocks::Block** pointed) {
  scrollPosition = GuiLayout::BeginScrollView(scrollPosition);
  // Read inside the scroll view, where the squares it is tested against are laid out.
  const glm::vec2 pointer = engine::GuiEvent::Current().mousePosition;
  const blocks::Block* under = nullptr;
  engine::Rect underTile;
  float gridLeft = 0.0f, gridRight = 0.0f;
  const int count = blockSet ? blockSet->GetBlockCount() : 0;
  for (int i = 0; i < count; i += kColumns) {
    GuiLayout::BeginHorizontal();
    for (int j = 0; j < kColumns; ++j) {
      // The last row may run past the count; a tile without a block still takes up its square,
      // which keeps the columns aligned.
      const blocks::Block* block = blockSet->GetBlock(i + j);
      // The test for a selection matters: without it, empty tiles would equal an empty selection
      // and be drawn as selected.
      const Tile tile = DrawTile(block, selected && block == selected);
      if (tile.pressed) selected = block;
      if (block && tile.square.Contains(pointer)) {
        under = block;
        underTile = tile.square;
      }
      if (j == 0) gridLeft = tile.square.x;
      if (j == kColumns - 1) gridRight = tile.square.xMax();
    }
    GuiLayout::EndHorizontal();
  }
  // Drawn after all rows, so later tiles can't cover the name.
  if (under) DrawName(*under, underTile, gridLeft, gridRight);
  GuiLayout::EndScrollView();
  if (pointed) *pointed = under;
  return selected;
}

bool InventoryGUI::DrawBlock(const blocks::Block* block, bool selected) { return DrawTile(block, selected).pressed; }

InventoryGUI::Tile InventoryGUI::DrawTile(const blocks::Block* block, bool selected) {
  const engine::Rect square = GuiLayout::GetAspectRect(1.0f);
  if (selected) Gui::Box(square, {});
  // Leaves a rim of 4 on each side where the selection box shows: a square of 64 holds a preview
  // of 56.
  const engine::Rect tile{square.x + 4.0f, square.y + 4.0f, square.width - 8.0f, square.height - 8.0f};
  return {square, block && block->DrawPreview(tile)};
}

}  // namespace game
