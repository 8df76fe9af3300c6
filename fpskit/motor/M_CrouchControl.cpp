/*
 * Runs the shared crouch smoothing once per frame on the component's own references.
 * ChangeVariables only stores new targets; the head and controller move toward them in the Updates
 * that follow, so a change in mid-movement continues from the present heights.
 */
#include "fpskit/motor/M_CrouchControl.h"

#include "fpskit/motor/O_CrouchControl.h"

namespace fpskit {

engine::FieldTable M_CrouchControl::Fields() {
  using C = M_CrouchControl;
  return engine::FieldTable()
      .Add("speed", &C::speed)
      .Add("playerObj", &C::playerObj)
      .Add("mainObj", &C::mainObj)
      .Add("contr", &C::contr)
      .Add("mainToPos", &C::mainToPos)
      .Add("contrSizeTo", &C::contrSizeTo);
}

void M_CrouchControl::ChangeVariables(float mainPos, float contrSize) {
  mainToPos = mainPos;
  contrSizeTo = contrSize;
}

void M_CrouchControl::Update() {
  SmoothCrouch(speed, mainToPos, contrSizeTo, playerObj.Get(), mainObj.Get(), contr.Get());
}

}  // namespace fpskit
