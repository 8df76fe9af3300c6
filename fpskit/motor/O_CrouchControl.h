#pragma once
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace fpskit {

// Crouching as a plain object (owned by the crouch button): it lowers the head and shrinks the
// controller smoothly toward its targets, and refuses to stand up under a ceiling.
struct O_CrouchControl {
  float speed = 0.5f;                        // interpolation factor per frame
  engine::Ref<engine::Transform> playerObj;  // the character's root
  engine::Ref<engine::Transform> mainObj;    // the head, moved in the root's frame
  engine::Ref<engine::CharacterController> contr;
  float mainToPos = 0.5f;    // target head height
  float contrSizeTo = 2.0f;  // target controller height
  float unCrouchMainToPos = 0.5f;
  float unCrouchContrSizeTo = 2.0f;
  float crouchMainToPos = 0.0f;
  float crouchContrSizeTo = 1.0f;
  bool isCrouching = false;

  static engine::FieldTable Fields();

  void ChangeVariables(float mainPos, float contrSize);
  // Crouches, or stands up unless something is above the head.
  void SwitchCrouch();
  // One frame of smoothing toward the targets.
  void UpdateCrouch();
};

// One frame of crouch smoothing, shared by both crouch controls: the head's local height and the
// controller's height each move by smooth step at `speed` toward their targets, and the root moves
// by half the height change so the capsule's bottom stays put. It stops at the first reference
// missing.
void SmoothCrouch(float speed, float mainToPos, float contrSizeTo, engine::Transform* playerObj,
                  engine::Transform* mainObj, engine::CharacterController* contr);

}  // namespace fpskit
