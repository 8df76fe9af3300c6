#include "game/menu/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {
// The area left after a margin of 8 % of the screen width on the left and at the bottom.
engine::Rect MenuArea() {
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  return {0.08f * w, 0, w - 0.08f * w, h - 0.08f * w};
}

engine::GuiStyle TitleStyle() {
  engine::GuiStyle style = engine::Gui::Skin().label;
  style.fontSize = engine::Gui::Skin().label.EffectiveFontSize() * 3.0f;
  style.margin.bottom = 24;
  return style;
}
}  // namespace

// The menu is pressed directly; the on-screen stick and buttons would only cover it.
void MainMenu::OnEnable() { engine::TouchControls::SetShown(false); }

void MainMenu::OnGUI() {
  using engine::GuiLayout;
  engine::Gui::SetDepth(-1);
  GuiLayout::BeginArea(MenuArea());
  GuiLayout::BeginHorizontal();
  GuiLayout::BeginVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::Label("ARCHIPELAGO", TitleStyle());
  if (GuiLayout::Button("START GAME", {GuiLayout::MinWidth(220)})) engine::Engine::Instance().LoadScene("Game");
  if (GuiLayout::Button("QUIT", {GuiLayout::MinWidth(220)})) engine::Platform::Quit();
  GuiLayout::EndVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::EndHorizontal();
  GuiLayout::EndArea();
}

}  // namespace game
