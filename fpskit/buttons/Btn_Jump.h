#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "fpskit/core/FPS_Input.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace engine {
class MeshRenderer;
}

namespace fpskit {

// The jump button: the motor in charge (learnt from the hub) jumps while a finger holds the
// button, or off the phone while "Jump" is held.
class Btn_Jump : public engine::Component {
 public:
  struct JumpButton {
    engine::Ref<engine::MeshRenderer> renderer;  // not read
    static engine::FieldTable Fields();
  };

  JumpButton jumpBtn;
  FPS_Input::Button btnInfo;
  O_CharacterMotor* currentMotor = nullptr;  // not owned
  bool isComputerControlled = false;

  Btn_Jump() = default;
  Btn_Jump(const Btn_Jump&) = default;
  // Also when the engine ends without destroying the scene: the hub must not keep its handler.
  ~Btn_Jump() override;

  static engine::FieldTable Fields();

  void InputJump(bool isJumping);
  void OnChangeMotor(O_CharacterMotor* motor) { currentMotor = motor; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch& touch);
  void OnTouchHold(const engine::Touch&) { InputJump(true); }
  void OnTouchUp(const engine::Touch& touch);
};

}  // namespace fpskit
