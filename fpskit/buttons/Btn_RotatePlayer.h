#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "fpskit/core/FPS_Input.h"

namespace fpskit {

// The look pad: a finger's drag, scaled to the screen size, is published as look on the hub; off
// the phone the mouse's movement is.
class Btn_RotatePlayer : public engine::Component {
 public:
  struct RotatePlayerBtn {
    float rotatePlayerDivider = 3.0f;  // drag pixels per degree on a 960 × 640 screen
    float mouseSensitivityX = 15.0f;
    float mouseSensitivityY = 15.0f;
    static engine::FieldTable Fields();
  };

  FPS_Input::Button btnInfo;
  RotatePlayerBtn rotatePlayerBtn;
  bool isComputerControlled = false;

  static engine::FieldTable Fields();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch&) {}
  void OnTouchHold(const engine::Touch& touch);
  void OnTouchUp(const engine::Touch& touch);
};

}  // namespace fpskit
