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

}  // namespace

engine::GuiStyle MainMenu::TitleStyle(float width) {
  engine::GuiStyle style = engine::Gui::Skin().label;
  style.fontSize = engine::Gui::Skin().label.EffectiveFontSize() * 3.0f;
  style.margin.bottom = 24;
  const float text = style.EffectiveFont().Measure(kTitle, style.fontSize).x;
  const float room = width - style.padding.Horizontal() - style.margin.Horizontal();
  if (text > room) style.fontSize *= room / text;
  return style;
}

// The menu is pressed directly; the on-screen stick and buttons would only cover it.
void MainMenu::OnEnable() { engine::TouchControls::SetShown(false); }

void MainMenu::OnGUI() {
  using engine::GuiLayout;
  engine::Gui::SetDepth(-1);
  GuiLayout::BeginArea(MenuArea());
  GuiLayout::BeginHorizontal();
  GuiLayout::BeginVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::Label(kTitle, TitleStyle(MenuArea().width));
  if (GuiLayout::Button("START GAME", {GuiLayout::MinWidth(220)})) engine::Engine::Instance().LoadScene("Game");
  if (GuiLayout::Button("QUIT", {GuiLayout::MinWidth(220)})) engine::Platform::Quit();
  GuiLayout::EndVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::EndHorizontal();
  GuiLayout::EndArea();
}

}  // namespace game
