/*
 * Draws a menu as an immediate-mode column of buttons pinned to the bottom left of the menu area.
 * OnGUI sets up depth, font, skin and layout, then calls OnMenuGUI, which derived menus override
 * to emit their labels and MenuButton calls. Sizes go through PauseGUI::MenuScale, so the skin and
 * the button width grow together.
 */
#include "game/menu/AbstractMenu.h"

#include "engine/gui/FontField.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "game/state/PauseGUI.h"

namespace game {
namespace {
constexpr float kButtonWidth = 300.0f;  // at full size, before the screen's scale
}  // namespace

engine::FieldTable AbstractMenu::Fields() { return engine::FieldTable().Add("font", &AbstractMenu::font); }

void AbstractMenu::OnEnable() { engine::TouchControls::SetShown(false); }

// The pause menu stands in the same corner.
engine::Rect AbstractMenu::GetMenuArea() { return PauseGUI::GetMenuArea(); }

engine::GuiSkin AbstractMenu::MenuSkin() {
  engine::GuiSkin skin = engine::Gui::Skin();
  engine::GuiStyle& button = skin.button;
  button.normal.background = {0.05f, 0.09f, 0.13f, 0.82f};
  button.normal.border = {1.0f, 1.0f, 1.0f, 0.22f};
  button.hover.background = {0.10f, 0.36f, 0.52f, 0.92f};
  button.active.background = {0.95f, 0.72f, 0.25f, 0.96f};
  button.active.textColor = {0.08f, 0.08f, 0.08f, 1.0f};
  button.padding = {24.0f, 24.0f, 12.0f, 12.0f};
  button.margin = {0.0f, 0.0f, 5.0f, 5.0f};
  button.alignment = engine::TextAnchor::MiddleLeft;
  button.cornerRadius = 6.0f;
  button.borderWidth = 1.5f;
  button.textShadow = 0.5f;
  skin.label.textShadow = 0.9f;
  const engine::GuiSkinScope unscaled(skin);  // scaling measures with the current skin's font
  return engine::Gui::Skin().Scaled(PauseGUI::MenuScale());
}

bool AbstractMenu::MenuButton(const engine::GuiContent& content) {
  // A minimum, not a fixed width: at a menu scale of 0.5 the button asks for at least 150 pixels.
  return engine::GuiLayout::Button(content, {engine::GuiLayout::MinWidth(kButtonWidth * PauseGUI::MenuScale())});
}

void AbstractMenu::OnGUI() {
  using engine::GuiLayout;
  // Lower depths lie in front, so -1 puts the menu over Background, which draws at 0.
  engine::Gui::SetDepth(-1);
  engine::GuiSkin withFont = engine::Gui::Skin();
  withFont.font = font;
  const engine::GuiSkinScope fontScope(std::move(withFont));
  // Must follow fontScope: MenuSkin copies the current skin, and that is how the menu's font gets
  // into it.
  const engine::GuiSkinScope skinScope(MenuSkin());
  GuiLayout::BeginArea(GetMenuArea());
  GuiLayout::BeginHorizontal();
  GuiLayout::BeginVertical();
  // Takes up the spare height above the buttons, which pushes the column to the bottom; the one
  // after EndVertical keeps it at the left.
  GuiLayout::FlexibleSpace();
  OnMenuGUI();
  GuiLayout::EndVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::EndHorizontal();
  GuiLayout::EndArea();
}

}  // namespace game
