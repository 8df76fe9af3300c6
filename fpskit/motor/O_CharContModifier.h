#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "fpskit/motor/O_CharacterMotorVariables.h"
#include "fpskit/motor/O_CrouchControl.h"
#include "fpskit/motor/O_Modifier.h"

namespace fpskit {

// A modifier that changes the character controller: motor settings and crouch settings.
struct O_CharContModifier : O_Modifier {
  O_CharacterMotorVariables motorVariables;
  O_CrouchControl crouchControl;

  static engine::FieldTable Fields();

  // Marks the modifier as made by `comp`.
  void Init(const engine::Component& comp) { instanceId = comp.GetInstanceID(); }
};

}  // namespace fpskit
