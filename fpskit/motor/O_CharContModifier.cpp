/*
 * Lists the modifier's motor and crouch records and adds the base modifier's fields to the same
 * table.
 */
#include "fpskit/motor/O_CharContModifier.h"

namespace fpskit {

engine::FieldTable O_CharContModifier::Fields() {
  using M = O_CharContModifier;
  return engine::FieldTable()
      .Add("motorVariables", &M::motorVariables)
      .Add("crouchControl", &M::crouchControl)
      .Inherit(O_Modifier::Fields());
}

}  // namespace fpskit
