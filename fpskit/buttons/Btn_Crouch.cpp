/*
 * Toggles crouching from a touch or the "Crouch" button and publishes the motor that suits the
 * posture. Both inputs lead to SwitchCrouch, which sends the motor out through FPS_Events. While
 * enabled, the component also listens to that event, and so learns which motor to go back to.
 */
#include "fpskit/buttons/Btn_Crouch.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

engine::FieldTable Btn_Crouch::CrouchButton::Fields() {
  return engine::FieldTable()
      .Add("crouchingGraphic", &CrouchButton::crouchingGraphic)
      .Add("standingGraphic", &CrouchButton::standingGraphic);
}

engine::FieldTable Btn_Crouch::Fields() {
  return engine::FieldTable()
      .Add("crouchBtn", &Btn_Crouch::crouchBtn)
      .Add("btnInfo", &Btn_Crouch::btnInfo)
      .Add("crouchControl", &Btn_Crouch::crouchControl)
      .Add("crouchMotor", &Btn_Crouch::crouchMotor)
      .Add("isComputerControlled", &Btn_Crouch::isComputerControlled)
      .Add("rend", &Btn_Crouch::rend)
      .Add("meshRend", &Btn_Crouch::meshRend);
}

Btn_Crouch::~Btn_Crouch() {
  FPS_Events::OnChangeCharacterMotor.Remove<&Btn_Crouch::OnChangeCharacterMotor>(*this);
}

void Btn_Crouch::SwitchCrouch() {
  crouchControl.SwitchCrouch();
  // Read back after the switch, because standing up can be refused.
  const bool crouching = crouchControl.isCrouching;
  O_CharacterMotor* const motor = crouching ? &crouchMotor : previousMotor;
  FPS_Events::ChangeCharacterMotor(motor);
  // Clears the direction left from the motor's last use. previousMotor is null until another motor
  // has been published while this component listened.
  if (motor) motor->inputMoveDirection = glm::vec3(0.0f);
  if (rend) rend->materials = {crouching ? crouchBtn.crouchingGraphic : crouchBtn.standingGraphic};
}

void Btn_Crouch::OnChangeCharacterMotor(O_CharacterMotor* motor) {
  // Its own motor comes back through the event too; storing that would leave no standing motor to
  // return to.
  if (motor != &crouchMotor) previousMotor = motor;
}

void Btn_Crouch::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  // The callbacks capture this, so a copied component has to bind its own here.
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_Crouch::OnEnable() {
  FPS_Input::AddButton(btnInfo);
  FPS_Events::OnChangeCharacterMotor.Add<&Btn_Crouch::OnChangeCharacterMotor>(*this);
}

void Btn_Crouch::OnDisable() {
  FPS_Input::RemoveButton(btnInfo);
  FPS_Events::OnChangeCharacterMotor.Remove<&Btn_Crouch::OnChangeCharacterMotor>(*this);
}

void Btn_Crouch::Update() {
  crouchControl.UpdateCrouch();
  if (isComputerControlled && engine::Input::GetButtonDown("Crouch")) SwitchCrouch();
}

}  // namespace fpskit
