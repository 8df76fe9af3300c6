/*
 * Keeps a water flag from trigger contacts and copies it to the current motor. While enabled, the
 * component listens for motor changes; the triggers alter only the flag, and Update passes it on,
 * so a motor that arrives while the head is already under water starts swimming at the next
 * Update.
 */
#include "fpskit/motor/M_CheckInWater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace fpskit {
namespace {
bool IsWater(const engine::Collider& collider) { return collider.gameObject().Name() == "Water"; }
}  // namespace

engine::FieldTable M_CheckInWater::Fields() {
  return engine::FieldTable()
      .Add("camObj", &M_CheckInWater::camObj)
      .AddOpaque("motor", "O_CharacterMotor")
      .Add("isInWater", &M_CheckInWater::isInWater);
}

void M_CheckInWater::ControllerChanged(O_CharacterMotor* motorObj) {
  motor = motorObj;
  // Null means no motor is in charge; Update then does nothing, while the triggers go on tracking
  // the flag.
  if (motor) motor->waterControls.camTrans = camObj;
}

void M_CheckInWater::OnEnable() { FPS_Events::OnChangeCharacterMotor.Add<&M_CheckInWater::ControllerChanged>(*this); }

void M_CheckInWater::OnDisable() {
  FPS_Events::OnChangeCharacterMotor.Remove<&M_CheckInWater::ControllerChanged>(*this);
}

void M_CheckInWater::Update() {
  if (!motor) return;
  if (isInWater)
    motor->waterControls.GetInWater();
  else
    motor->waterControls.GetOutOfWater();
}

void M_CheckInWater::OnTriggerEnter(engine::Collider& other) {
  if (IsWater(other)) isInWater = true;
}

void M_CheckInWater::OnTriggerExit(engine::Collider& other) {
  if (IsWater(other)) isInWater = false;
}

}  // namespace fpskit
