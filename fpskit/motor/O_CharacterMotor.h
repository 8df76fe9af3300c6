#pragma once
#include "engine/core/FieldTable.h"
#include "fpskit/motor/CharacterMotorCore.h"

namespace fpskit {

// The character motor as a plain object owned by an agent or a button. The owner assigns `tr` and
// `controller` when the motor becomes current and forwards FrameStep, PhysicsStep and
// ControllerHit to it; it sends no messages. Its landing routine runs on the controller.
class O_CharacterMotor : public CharacterMotorCore {
 public:
  static engine::FieldTable Fields() { return FieldsOf<O_CharacterMotor>(); }

  void Init() {}
};

}  // namespace fpskit
