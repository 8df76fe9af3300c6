#pragma once
#include "engine/core/FieldTable.h"
#include "fpskit/motor/CharacterMotorCore.h"

namespace fpskit {

// A set of the motor's settings, each record with its defaults.
struct O_CharacterMotorVariables {
  CharacterMotorCore::CharacterMotorMovement movement;
  CharacterMotorCore::CharacterMotorJumping jumping;
  CharacterMotorCore::CharacterMotorMovingPlatform platform;
  CharacterMotorCore::CharacterMotorSliding sliding;
  CharacterMotorCore::LadderControls ladder;
  CharacterMotorCore::WaterControls water;

  static engine::FieldTable Fields();
};

}  // namespace fpskit
