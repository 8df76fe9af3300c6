#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// Fits an arena's controls to the device. On a phone it shows the on-screen controls and, when the
// scene has a stick, a look area and a jump button of its own, takes the engine's away (giving them
// back when it goes). On a desktop it hides the touch graphics, shows the key hints, and captures
// the pointer for looking around from a click in the view until Escape frees it.
class ArenaControls : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> touchOnly;
  std::vector<engine::Ref<engine::GameObject>> desktopOnly;
  bool ownMovementAndJump = false;

  static engine::FieldTable Fields();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool PointerCaptured() const { return captured_; }

 private:
  void CapturePointer(bool captured);

  bool phone_ = false;
  bool captured_ = false;
};

}  // namespace fpskit
