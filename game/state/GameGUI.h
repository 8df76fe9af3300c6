#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gui/GuiStyle.h"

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
  // Within an item the spaces do not break (U+00A0), so a narrow screen wraps between items.
  static constexpr const char* kControls =
      "W\u00a0A\u00a0S\u00a0D\u00a0-\u00a0walk    Mouse\u00a0-\u00a0look    Space\u00a0-\u00a0jump,\u00a0swim\u00a0up\n"
      "T\u00a0-\u00a0remove\u00a0the\u00a0block\u00a0in\u00a0view    R\u00a0-\u00a0place    "
      "E\u00a0-\u00a0choose\u00a0a\u00a0block    Esc\u00a0-\u00a0pause";
  static constexpr const char* kControlsPhone =
      "Stick\u00a0-\u00a0walk    Drag\u00a0on\u00a0the\u00a0right\u00a0-\u00a0look    "
      "Jump\u00a0-\u00a0jump,\u00a0swim\u00a0up\n"
      "Remove,\u00a0Place\u00a0-\u00a0the\u00a0block\u00a0in\u00a0view    "
      "Inventory\u00a0-\u00a0choose\u00a0a\u00a0block    Pause\u00a0-\u00a0menu";
  static constexpr float kControlsSeconds = 12.0f;  // of play, from the first frame

  GameGUI();

  void Start() override;
  void OnGUI() override;
  void OnPause() { SetEnabled(false); }
  void OnResume() { SetEnabled(true); }
  bool ShowsControls() const;
  // The size of a `style` box for `text` at most `room` wide: a text wider than that wraps.
  static glm::vec2 TextBoxSize(engine::GuiStyle style, const char* text, float room);

 private:
  engine::Ref<Builder> builder_;
  engine::Ref<InventoryGUI> inventory_;
  float startTime_ = 0.0f;
};

}  // namespace game
