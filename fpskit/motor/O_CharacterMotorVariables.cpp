/*
 * Builds the field table that exposes the motor's six settings records, each entered whole under
 * its member's name as a nested record.
 */
#include "fpskit/motor/O_CharacterMotorVariables.h"

namespace fpskit {

engine::FieldTable O_CharacterMotorVariables::Fields() {
  using V = O_CharacterMotorVariables;
  return engine::FieldTable()
      .Add("movement", &V::movement)
      .Add("jumping", &V::jumping)
      .Add("platform", &V::platform)
      .Add("sliding", &V::sliding)
      .Add("ladder", &V::ladder)
      .Add("water", &V::water);
}

}  // namespace fpskit
