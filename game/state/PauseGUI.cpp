/*
 * Draws the pause menu in immediate mode while the component is enabled. The widgets read the live
 * settings and write them back in the same call, so the menu holds no copies that could go stale.
 * Those settings belong to the game state, the active scene, the character controller and the
 * world generator.
 */
#include "game/state/PauseGUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Text.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UICanvas.h"
#include "game/state/GameStateManager.h"
#include "player/CharacterInputController.h"
#include "world/WorldGenerator.h"

namespace game {
using engine::GuiLayout;

PauseGUI::PauseGUI() {
  Receive("OnPause", &PauseGUI::OnPause);
  Receive("OnResume", &PauseGUI::OnResume);
}

void PauseGUI::OnPause() {
  SetEnabled(true);
  engine::TouchControls::SetShown(false);
}

void PauseGUI::OnResume() {
  SetEnabled(false);
  engine::TouchControls::SetShown(true);
}

float PauseGUI::MenuScale() { return engine::UICanvas::Scale(); }

engine::GuiSkin PauseGUI::MenuSkin() { return engine::Gui::Skin().Scaled(MenuScale()); }

engine::Rect PauseGUI::GetMenuArea() {
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  // A 1000 × 800 screen gives x 80, width 920 and height 720: the area reaches the right edge, and
  // the bottom margin comes from the width, not the height.
  return {0.08f * w, 0.0f, w - 0.08f * w, h - 0.08f * w};
}

void PauseGUI::OnGUI() {
  const engine::GuiSkinScope skin(MenuSkin());
  GuiLayout::BeginArea(GetMenuArea());
  GuiLayout::BeginHorizontal();
  GuiLayout::BeginVertical();
  // Takes up the spare height above the menu and so pushes it to the bottom; the flexible space
  // after the vertical group keeps it at the left.
  GuiLayout::FlexibleSpace();
  DrawMenu();
  GuiLayout::EndVertical();
  GuiLayout::FlexibleSpace();
  GuiLayout::EndHorizontal();
  GuiLayout::EndArea();
}

void PauseGUI::DrawMenu() {
  if (GuiLayout::Button("Resume")) GameStateManager::SetPlaying(true);
  DrawSunSlider();
  GuiLayout::Box(kHelp);
  if (GuiLayout::Button("Menu")) {
    // Must come before the pointer call below, since leaving the pause hides the pointer and the
    // menu scene needs it visible.
    GameStateManager::SetPlaying(true);
    engine::Input::SetCursorVisible(true);
    engine::Engine::Instance().LoadScene("MainMenu");
  }
  if (GuiLayout::Button("Quit")) engine::Platform::Quit();
  // A reference, so the button flips the controller's own option.
  bool& holdToJump = player::CharacterInputController::holdToJump;
  if (GuiLayout::Button(holdToJump ? kHoldToJumpOn : kHoldToJumpOff)) holdToJump = !holdToJump;
  DrawViewSlider();
}

void PauseGUI::DrawViewSlider() {
  using world::WorldGenerator;
  GuiLayout::BeginHorizontal();  // no box: the menu still fits a 320 × 240 screen
  GuiLayout::Label(kViewDistance);
  const float width = static_cast<float>(engine::Screen::Width()) / 3.0f;
  const float v = GuiLayout::HorizontalSlider(static_cast<float>(WorldGenerator::viewDistance), 1.0f,
                                              static_cast<float>(WorldGenerator::kMaxViewDistance),
                                              {GuiLayout::Width(width)});
  // The slider moves in fractions but whole columns are stored: 7.6 becomes 8, and the next draw
  // puts the knob at 8.
  WorldGenerator::viewDistance = std::clamp(static_cast<int32_t>(std::lround(v)), 1, WorldGenerator::kMaxViewDistance);
  // Room for two digits is kept, so the row's width stays the same when the value goes from 9 to
  // 10.
  GuiLayout::Label(engine::Cat(WorldGenerator::viewDistance),
                   {GuiLayout::Width(engine::Gui::Skin().label.CalcSize("00").x)});
  GuiLayout::EndHorizontal();
}

void PauseGUI::DrawSunSlider() {
  // A reference into the scene: the assignment at the end changes the light directly.
  glm::vec4& ambient = engine::Engine::Instance().ActiveScene().ambientLight;
  GuiLayout::BeginHorizontal(engine::Gui::Skin().box);
  GuiLayout::Label("Sun");
  const float width = static_cast<float>(engine::Screen::Width()) / 3.0f;
  const float v =
      std::clamp(GuiLayout::HorizontalSlider(ambient.r, kMinSun, 1.0f, {GuiLayout::Width(width)}), kMinSun, 1.0f);
  // At the slider's lowest value, 1/15, this shows 7%.
  const std::string percent = engine::Cat(std::lround(v * 100.0f), "%");
  GuiLayout::Label(percent, {GuiLayout::Width(engine::Gui::Skin().label.CalcSize("100%").x)});
  GuiLayout::EndHorizontal();
  ambient = {v, v, v, 1.0f};
}

}  // namespace game
