#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"

namespace fpskit {

// A change of the character (camera, controller or gun settings) announced by a generic agent;
// the kit defines the data only, listeners apply it.
struct O_Modifier {
  enum class ModifierType { CameraMod = 0, ContrMod = 1, GunMod = 2 };

  int32_t instanceId = 0;  // of the component that created the modifier
  bool dominantModifier = false;
  ModifierType modType = ModifierType::CameraMod;

  virtual ~O_Modifier() = default;
  static engine::FieldTable Fields();

  virtual void UpdateModifier() {}
};

}  // namespace fpskit
