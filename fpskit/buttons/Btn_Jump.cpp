/*
 * Writes the jump button's state into the inputJump flag of the motor last announced on the hub.
 * Both touch handlers and the per-frame "Jump" poll go through InputJump, which does nothing until
 * a motor has been announced. The hub does not replay, so a motor announced while this button is
 * disabled goes unheard.
 */
#include "fpskit/buttons/Btn_Jump.h"

#include "engine/gfx/MeshRenderer.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

engine::FieldTable Btn_Jump::JumpButton::Fields() { return engine::FieldTable().Add("renderer", &JumpButton::renderer); }

engine::FieldTable Btn_Jump::Fields() {
  return engine::FieldTable()
      .Add("jumpBtn", &Btn_Jump::jumpBtn)
      .Add("btnInfo", &Btn_Jump::btnInfo)
      .Add("isComputerControlled", &Btn_Jump::isComputerControlled);
}

// After a normal OnDisable the handler is no longer listed, and this second removal is ignored.
Btn_Jump::~Btn_Jump() { FPS_Events::OnChangeCharacterMotor.Remove<&Btn_Jump::OnChangeMotor>(*this); }

void Btn_Jump::InputJump(bool isJumping) {
  if (currentMotor) currentMotor->inputJump = isJumping;
}

void Btn_Jump::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_Jump::OnEnable() {
  FPS_Input::AddButton(btnInfo);
  FPS_Events::OnChangeCharacterMotor.Add<&Btn_Jump::OnChangeMotor>(*this);
}

// currentMotor outlives the unsubscription, so the last call can still clear a held jump.
void Btn_Jump::OnDisable() {
  FPS_Input::RemoveButton(btnInfo);
  FPS_Events::OnChangeCharacterMotor.Remove<&Btn_Jump::OnChangeMotor>(*this);
  InputJump(false);
}

void Btn_Jump::Update() {
  if (isComputerControlled) InputJump(engine::Input::GetButton("Jump"));
}

void Btn_Jump::OnTouchDown(const engine::Touch& touch) {
  InputJump(true);
  btnInfo.fingerId = touch.fingerId;
}

void Btn_Jump::OnTouchUp(const engine::Touch&) {
  InputJump(false);
  btnInfo.fingerId = FPS_Input::kNoFinger;
}

}  // namespace fpskit
