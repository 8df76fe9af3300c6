/*
 * Lays out the title and three buttons inside the column that AbstractMenu::OnGUI has opened.
 */
#include "game/menu/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Platform.h"
#include "game/menu/StartGameMenu.h"

namespace game {

engine::GuiStyle MainMenu::TitleStyle(float width) {
  engine::GuiStyle style = engine::Gui::Skin().label;
  style.fontSize = engine::Gui::Skin().label.EffectiveFontSize() * 3.0f;
  // Set from the full size, so the gap below stays the same when the title is shrunk afterwards.
  style.margin.bottom = style.fontSize * 0.3f;
  const float text = style.EffectiveFont().Measure(kTitle, style.fontSize).x;
  const float room = width - style.padding.Horizontal() - style.margin.Horizontal();
  // Text width grows in proportion to font size: a 600 pixel title at size 60 with 400 pixels of
  // room drops to size 40.
  if (text > room) style.fontSize *= room / text;
  return style;
}

void MainMenu::OnMenuGUI() {
  engine::GuiLayout::Label(kTitle, TitleStyle(GetMenuArea().width));
  if (MenuButton("START GAME")) SwitchTo<StartGameMenu>();
  if (MenuButton("BLOCKSET VIEWER")) engine::Engine::Instance().LoadScene("BlockSetViewer");
  if (MenuButton("QUIT")) engine::Platform::Quit();
}

}  // namespace game
