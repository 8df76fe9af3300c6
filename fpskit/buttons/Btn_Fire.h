#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "fpskit/core/FPS_Input.h"

namespace engine {
class MeshRenderer;
}

namespace fpskit {

// The fire button: the current weapon fires on the finger's landing and every frame it holds, and
// sliding the thumb on the button also aims. Off the phone the left mouse button fires.
class Btn_Fire : public engine::Component {
 public:
  struct FireButtonProperties {
    engine::Ref<engine::MeshRenderer> meshRend;
    float dragDivider = 2.5f;  // drag pixels per degree of aim
    static engine::FieldTable Fields();
  };

  FPS_Input::Button btnInfo;
  FireButtonProperties fireBtn;
  bool isComputerControlled = false;

  static engine::FieldTable Fields();

  void Reset() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch& touch);
  void OnTouchHold(const engine::Touch& touch);
  void OnTouchUp(const engine::Touch&) {}

 private:
  // False when there is no weapon to fire.
  static bool Fire();
};

}  // namespace fpskit
