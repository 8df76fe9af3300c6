/*
 * Describes the fields common to modifiers, giving the type's values by name; O_CharContModifier
 * appends this table to its own.
 */
#include "fpskit/motor/O_Modifier.h"

namespace fpskit {

engine::FieldTable O_Modifier::Fields() {
  using T = ModifierType;
  return engine::FieldTable()
      .Add("instanceId", &O_Modifier::instanceId)
      .Add("dominantModifier", &O_Modifier::dominantModifier)
      .AddEnum("modType", &O_Modifier::modType,
               {{"CameraMod", T::CameraMod}, {"ContrMod", T::ContrMod}, {"GunMod", T::GunMod}});
}

}  // namespace fpskit
