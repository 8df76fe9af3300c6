/*
 * Draws the playing HUD in immediate mode: the crosshair, a box for the selected block and, for a
 * limited time, the controls help. Start looks up the builder and the inventory window and takes
 * the time from which ShowsControls counts. Positions are worked out again on each draw from the
 * screen size and the skin, so a resize needs no extra handling. The two messages registered in
 * the constructor switch the whole component off and on.
 */
#include "game/state/GameGUI.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "game/edit/Builder.h"
#include "game/inventory/InventoryGUI.h"
#include "game/shell/ShareYap.h"

namespace game {
namespace {
using engine::Gui;

void DrawCrosshair() {
  const glm::vec2 size = Gui::Skin().label.CalcSize("+");
  const glm::vec2 centre = glm::vec2(engine::Screen::Size()) * 0.5f;
  Gui::Label({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, "+");
}

// A box for `text`; a text wider than `room` wraps to it.
void DrawTextBox(const char* text, glm::vec2 topLeft, float room, bool centred) {
  // A copy, because wordWrap is changed below and the shared skin must keep its own setting.
  engine::GuiStyle style = Gui::Skin().box;
  const glm::vec2 size = GameGUI::TextBoxSize(style, text, room);
  // A returned width below the natural one means the text was cut to `room`: a text 500 wide in a
  // room of 300 gets 300 and wraps, in a room of 600 it keeps 500 and does not.
  style.wordWrap = size.x < style.CalcSize(text).x;
  const float x = centred ? std::round((engine::Screen::Size().x - size.x) * 0.5f) : topLeft.x;
  Gui::Box({x, topLeft.y, size.x, size.y}, text, style);
}

float Margin() { return std::round(0.02f * static_cast<float>(engine::Screen::Height())); }
// Right of the share button.
float SelectionLeft() { return ShareYap::kButton.xMax() + Margin(); }
// At a screen height of 720 the tile is 57.6, rounded to 58; at 320 it would be 26, so the floor
// of 32 applies.
float SelectionTile() { return std::max(32.0f, std::round(0.08f * static_cast<float>(engine::Screen::Height()))); }

// A box in the top-left corner, beside the share button, holding the block's preview tile and its name, or a hint.
void DrawSelection(const blocks::Block* block) {
  const float margin = Margin();
  const float left = SelectionLeft();
  const engine::GuiStyle& box = Gui::Skin().box;
  if (!block) {
    const char* hint = engine::TouchControls::OnScreen() ? GameGUI::kNoSelectionPhone : GameGUI::kNoSelection;
    DrawTextBox(hint, {left, margin}, engine::Screen::Size().x - margin - left, false);
    return;
  }
  const float tile = SelectionTile();
  const glm::vec2 name = Gui::Skin().label.CalcSize(block->GetName());
  const engine::RectOffset& pad = box.padding;
  const float height = std::max(tile, name.y) + pad.Vertical();
  // The left padding counts twice: once before the tile and once as the gap between tile and name.
  Gui::Box({left, margin, pad.left + tile + pad.left + name.x + pad.right, height}, {});
  block->DrawPreview({left + pad.left, margin + (height - tile) * 0.5f, tile, tile});
  Gui::Label({left + pad.left + tile + pad.left, margin + (height - name.y) * 0.5f, name.x, name.y}, block->GetName());
}

// The keys on a desktop and the on-screen controls on a phone, centred below the selection box's row.
void DrawControls() {
  const char* text = engine::TouchControls::OnScreen() ? GameGUI::kControlsPhone : GameGUI::kControls;
  // One margin above the selection box, the box's height with the tile as its tallest part, and
  // one margin below it.
  const float top = 2.0f * Margin() + SelectionTile() + Gui::Skin().box.padding.Vertical();
  DrawTextBox(text, {0.0f, top}, engine::Screen::Size().x - 2.0f * Margin(), true);
}
}  // namespace

glm::vec2 GameGUI::TextBoxSize(engine::GuiStyle style, const char* text, float room) {
  const glm::vec2 size = style.CalcSize(text);
  if (size.x <= room) return size;
  style.wordWrap = true;
  return {room, style.CalcHeight(text, room)};
}

GameGUI::GameGUI() {
  Receive("OnPause", &GameGUI::OnPause);
  Receive("OnResume", &GameGUI::OnResume);
}

void GameGUI::Start() {
  // Either lookup may find nothing, so the drawing code tests both references before use.
  builder_ = engine::Engine::Instance().FindObjectOfType<Builder>();
  inventory_ = engine::Engine::Instance().FindObjectOfType<InventoryGUI>();
  startTime_ = engine::Time::Now();
}

bool GameGUI::ShowsControls() const {
  // Without an inventory window the controls depend on the time alone.
  return engine::Time::Now() - startTime_ < kControlsSeconds && !(inventory_ && inventory_->show);
}

void GameGUI::OnGUI() {
  DrawCrosshair();
  if (builder_) DrawSelection(builder_->GetSelectedBlock());
  if (ShowsControls()) DrawControls();
}

}  // namespace game
