#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "fpskit/core/FPS_Input.h"
#include "fpskit/motor/O_CharacterMotor.h"
#include "fpskit/motor/O_CrouchControl.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace fpskit {

// The crouch button: each tap (or "Crouch" off the phone) toggles crouching and publishes the
// motor for the new posture on the hub, the button's own crouching motor or the motor in charge
// before it.
class Btn_Crouch : public engine::Component {
 public:
  struct CrouchButton {
    std::shared_ptr<engine::Material> crouchingGraphic, standingGraphic;
    static engine::FieldTable Fields();
  };

  CrouchButton crouchBtn;
  FPS_Input::Button btnInfo;
  O_CrouchControl crouchControl;
  O_CharacterMotor crouchMotor;  // tuned slower than the standing motor
  O_CharacterMotor* previousMotor = nullptr;  // not owned
  bool isComputerControlled = false;
  engine::Ref<engine::MeshRenderer> rend;      // shows the posture
  engine::Ref<engine::MeshRenderer> meshRend;  // not read

  Btn_Crouch() = default;
  Btn_Crouch(const Btn_Crouch&) = default;
  // Also when the engine ends without destroying the scene: the hub must not keep its handler.
  ~Btn_Crouch() override;

  static engine::FieldTable Fields();

  // Stays crouched under a ceiling, and then publishes the crouching motor again.
  void SwitchCrouch();
  void OnChangeCharacterMotor(O_CharacterMotor* motor);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch&) { SwitchCrouch(); }
  void OnTouchHold(const engine::Touch&) {}
  void OnTouchUp(const engine::Touch&) {}
};

}  // namespace fpskit
