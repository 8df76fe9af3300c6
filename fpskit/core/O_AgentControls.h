#pragma once
#include <glm/glm.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/physics/ControllerColliderHit.h"
#include "fpskit/core/O_GeneralInfo.h"
#include "fpskit/weapons/O_WeaponControls.h"

namespace fpskit {

class M_CharacterMotor;
class M_GenericCamera;

// Stick input eased for the motor: inside the unit circle its length is squared, longer input is
// cut to length 1; `speed` is the eased length.
struct EasedMovement {
  glm::vec3 movement{0.0f};
  float speed = 0.0f;
};
EasedMovement EaseMovement(const glm::vec3& movement);

// The ladder and pushing steps of a character's controller hit: a collider on an object named
// "Ladder" holds the character on the ladder, a non-kinematic body is pushed unless the character
// falls onto it.
void LadderAndPush(M_CharacterMotor* motor, const engine::ControllerColliderHit& hit);

// The generic agent's movement and look: turns stick and look input into the motor's input, the
// body's yaw and the head's pitch, and passes them on to the current gun and the camera behaviour.
class O_AgentControls {
 public:
  enum class ControlType { AutoSelect = 0, Computer = 1, Mobile = 2 };

  engine::Ref<M_GenericCamera> camComp;
  engine::Ref<M_CharacterMotor> motor;
  float rotationY = 0.0f;  // head pitch, degrees
  ControlType controlType = ControlType::AutoSelect;
  engine::Ref<engine::Transform> camObj;  // the head
  float minimumY = -60.0f;
  float maximumY = 60.0f;
  bool isJumping = false;
  bool isPlayable = false;
  bool isCrouching = false;
  O_GeneralInfo info;
  O_WeaponControls weaponControls;

  static engine::FieldTable Fields();

  void Init(const O_GeneralInfo& generalInfo);
  void InputMovementVector(const glm::vec3& movement);
  // x turns the body about the world's up axis, y pitches the head (degrees).
  void InputRotationVector(const glm::vec3& rotation);
  void ControllerColliderHit(const engine::ControllerColliderHit& hit);
};

}  // namespace fpskit
