#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Builder;

// The playing HUD: the crosshair in the screen's centre and, in the top-left corner, the block
// that placing puts down. Disabled while paused ("OnPause"), enabled again on "OnResume".
class GameGUI : public engine::Component {
 public:
  static constexpr const char* kNoSelection = "No block selected — press E";
  static constexpr const char* kNoSelectionPhone = "No block selected — tap Inventory";

  GameGUI();

  void Start() override;
  void OnGUI() override;
  void OnPause() { SetEnabled(false); }
  void OnResume() { SetEnabled(true); }

 private:
  engine::Ref<Builder> builder_;
};

}  // namespace game
