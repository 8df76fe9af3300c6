#pragma once
#include "engine/core/Component.h"
#include "engine/gui/GuiStyle.h"

namespace game {

// The pause menu in the bottom-left corner: resume, the sun slider (the scene's ambient light) with
// its value, the key help, back to the menu scene, quit, the hold-to-jump option and the view distance
// slider (the streaming radius in chunk columns) with its value. Enabled on
// "OnPause", disabled on "OnResume"; the scene starts it disabled.
class PauseGUI : public engine::Component {
 public:
  static constexpr const char* kHelp = "Esc - Pause/Resume\nE - Open the inventory";
  static constexpr float kMinSun = 1.0f / 15.0f;
  static constexpr const char* kHoldToJumpOff = "Hold to jump: off";
  static constexpr const char* kHoldToJumpOn = "Hold to jump: on";
  static constexpr const char* kViewDistance = "View distance";

  PauseGUI();

  void OnGUI() override;
  // The on-screen controls would lie over the menu and take its touches: hidden while it shows.
  void OnPause();
  void OnResume();

  // The screen less a margin of 8 % of the screen width on the left and at the bottom.
  static engine::Rect GetMenuArea();
  // The factor the menus scale the skin by: the retained UI's (engine::UICanvas::Scale).
  static float MenuScale();
  // The current skin scaled by MenuScale().
  static engine::GuiSkin MenuSkin();
  static void DrawMenu();
  // Sets the ambient light to the grey of the slider's value on every event, so a coloured
  // ambient light turns grey on the first draw.
  static void DrawSunSlider();
  // Whole columns from 1 to the generator's maximum.
  static void DrawViewSlider();
};

}  // namespace game
