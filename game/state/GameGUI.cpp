#include "game/state/GameGUI.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "game/edit/Builder.h"

namespace game {
namespace {
using engine::Gui;

void DrawCrosshair() {
  const glm::vec2 size = Gui::Skin().label.CalcSize("+");
  const glm::vec2 centre = glm::vec2(engine::Screen::Size()) * 0.5f;
  Gui::Label({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, "+");
}

// A box in the top-left corner holding the block's preview tile and its name, or a hint.
void DrawSelection(const blocks::Block* block) {
  const float screenHeight = static_cast<float>(engine::Screen::Height());
  const float margin = std::round(0.02f * screenHeight);
  const engine::GuiStyle& box = Gui::Skin().box;
  if (!block) {
    const char* hint = engine::TouchControls::OnScreen() ? GameGUI::kNoSelectionPhone : GameGUI::kNoSelection;
    const glm::vec2 size = box.CalcSize(hint);
    Gui::Box({margin, margin, size.x, size.y}, hint);
    return;
  }
  const float tile = std::max(32.0f, std::round(0.08f * screenHeight));
  const glm::vec2 name = Gui::Skin().label.CalcSize(block->GetName());
  const engine::RectOffset& pad = box.padding;
  const float height = std::max(tile, name.y) + pad.Vertical();
  Gui::Box({margin, margin, pad.left + tile + pad.left + name.x + pad.right, height}, {});
  block->DrawPreview({margin + pad.left, margin + (height - tile) * 0.5f, tile, tile});
  Gui::Label({margin + pad.left + tile + pad.left, margin + (height - name.y) * 0.5f, name.x, name.y},
             block->GetName());
}
}  // namespace

GameGUI::GameGUI() {
  Receive("OnPause", &GameGUI::OnPause);
  Receive("OnResume", &GameGUI::OnResume);
}

void GameGUI::Start() { builder_ = engine::Engine::Instance().FindObjectOfType<Builder>(); }

void GameGUI::OnGUI() {
  DrawCrosshair();
  if (builder_) DrawSelection(builder_->GetSelectedBlock());
}

}  // namespace game
