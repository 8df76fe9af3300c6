#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Builder;
class InventoryGUI;

// The playing HUD: the crosshair in the screen's centre, in the top-left corner (beside the share
// button) the block that placing puts down, and for the first seconds of play the controls, centred
// below that (hidden while the inventory window is open). Disabled while paused ("OnPause"), enabled
// again on "OnResume".
class GameGUI : public engine::Component {
 public:
  static constexpr const char* kNoSelection = "No block selected — press E";
  static constexpr const char* kNoSelectionPhone = "No block selected — tap Inventory";
  static constexpr const char* kControls =
      "W A S D - walk    Mouse - look    Space - jump, swim up\n"
      "T - remove the block in view    R - place    E - choose a block    Esc - pause";
  static constexpr const char* kControlsPhone =
      "Stick - walk    Drag on the right - look    Jump - jump, swim up\n"
      "Remove, Place - the block in view    Inventory - choose a block    Pause - menu";
  static constexpr float kControlsSeconds = 12.0f;  // of play, from the first frame

  GameGUI();

  void Start() override;
  void OnGUI() override;
  void OnPause() { SetEnabled(false); }
  void OnResume() { SetEnabled(true); }
  bool ShowsControls() const;

 private:
  engine::Ref<Builder> builder_;
  engine::Ref<InventoryGUI> inventory_;
  float startTime_ = 0.0f;
};

}  // namespace game
