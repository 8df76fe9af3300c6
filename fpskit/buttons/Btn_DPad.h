#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "fpskit/core/FPS_Input.h"

namespace fpskit {

// The direction pad: its centre is wherever the thumb lands, and the thumb's offset from there,
// `radiusForDPad` pixels for full deflection, is published as movement on the hub. Off the phone it
// publishes the "Horizontal" and "Vertical" axes every frame instead.
class Btn_DPad : public engine::Component {
 public:
  struct DPadBtn {
    engine::Ref<engine::Transform> joystickGraphic;  // the knob, shown while a thumb holds the pad
    float radiusForDPad = 0.0f;                      // pixels; must be above 0
    static engine::FieldTable Fields();
  };

  FPS_Input::Button btnInfo;
  DPadBtn dPadBtn;
  glm::vec3 fingerDown{0.0f};
  bool isComputerControlled = false;
  glm::vec3 inputVec{0.0f};

  static engine::FieldTable Fields();

  void Awake() override;
  void OnEnable() override;
  // A held pad lets go, so the last deflection does not stay in force.
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch& touch);
  void OnTouchHold(const engine::Touch& touch);
  void OnTouchUp(const engine::Touch& touch);

 private:
  void Release();
  void ShowKnob(bool visible) const;
  bool HasRadius() const { return dPadBtn.radiusForDPad > 0; }
};

}  // namespace fpskit
