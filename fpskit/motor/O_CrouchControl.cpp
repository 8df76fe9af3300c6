/*
 * Switches between crouched and standing targets and eases the head and controller toward them.
 * SwitchCrouch only picks the targets and the state; UpdateCrouch must then run every frame to
 * carry the change out through SmoothCrouch.
 */
#include "fpskit/motor/O_CrouchControl.h"

#include "engine/core/Math.h"
#include "engine/core/Rotation.h"
#include "engine/physics/Physics.h"

namespace fpskit {

engine::FieldTable O_CrouchControl::Fields() {
  using C = O_CrouchControl;
  return engine::FieldTable()
      .Add("speed", &C::speed)
      .Add("playerObj", &C::playerObj)
      .Add("mainObj", &C::mainObj)
      .Add("contr", &C::contr)
      .Add("mainToPos", &C::mainToPos)
      .Add("contrSizeTo", &C::contrSizeTo)
      .Add("unCrouchMainToPos", &C::unCrouchMainToPos)
      .Add("unCrouchContrSizeTo", &C::unCrouchContrSizeTo)
      .Add("crouchMainToPos", &C::crouchMainToPos)
      .Add("crouchContrSizeTo", &C::crouchContrSizeTo)
      .Add("isCrouching", &C::isCrouching);
}

void O_CrouchControl::ChangeVariables(float mainPos, float contrSize) {
  mainToPos = mainPos;
  contrSizeTo = contrSize;
}

void O_CrouchControl::SwitchCrouch() {
  if (!isCrouching) {
    ChangeVariables(crouchMainToPos, crouchContrSizeTo);
    isCrouching = true;
    return;
  }
  if (!playerObj || !contr) return;
  // The sphere has the controller's radius and travels up from the root by its current height,
  // crouched or still changing. On a hit the state and targets stay crouched, so the next call
  // tries again.
  if (engine::Physics::SphereCast(playerObj->Position(), contr->radius, engine::kUp, contr->height)) return;
  ChangeVariables(unCrouchMainToPos, unCrouchContrSizeTo);
  isCrouching = false;
}

void O_CrouchControl::UpdateCrouch() {
  SmoothCrouch(speed, mainToPos, contrSizeTo, playerObj.Get(), mainObj.Get(), contr.Get());
}

void SmoothCrouch(float speed, float mainToPos, float contrSizeTo, engine::Transform* playerObj,
                  engine::Transform* mainObj, engine::CharacterController* contr) {
  if (!mainObj) return;
  const float headHeight = mainObj->LocalPosition().y;
  // Writes x and z as 0, so the head stays centred on its parent.
  if (headHeight != mainToPos) mainObj->SetLocalPosition({0, engine::SmoothStep(headHeight, mainToPos, speed), 0});
  if (!contr) return;
  const float oldHeight = contr->height;
  if (oldHeight == contrSizeTo) return;
  const float newHeight = engine::SmoothStep(oldHeight, contrSizeTo, speed);
  contr->height = newHeight;
  // Half the change is taken because the capsule shrinks at both ends: going from 2 to 1.5 lowers
  // the root by 0.25, and the bottom stays 1 below the old root position. When standing up the
  // difference is negative, which raises the root.
  if (newHeight > 0 && playerObj)
    playerObj->SetPosition(playerObj->Position() - engine::kUp * ((oldHeight - newHeight) / 2));
}

}  // namespace fpskit
