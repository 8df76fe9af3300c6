/*
 * Turns stick and look input into what the motor, the current gun and the camera behaviour need.
 * Init has to run first, since it finds the motor and camera behaviour through the agent in the
 * given info; later calls skip whichever is missing. Movement is eased, then rotated into the
 * world for the motor alone, while look input turns the body and tilts the head.
 */
#include "fpskit/core/O_AgentControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/core/M_GenericCamera.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "fpskit/weapons/M_GenericGun.h"

namespace fpskit {

namespace {
constexpr float kFallingTooFast = -0.3f;  // move direction y below which nothing is pushed
constexpr float kPushSpeed = 2.0f;
}  // namespace

EasedMovement EaseMovement(const glm::vec3& movement) {
  // Zero input leaves here because the division by the length below needs a direction. Length 0.5
  // gives speed 0.25, and length 3 is cut to 1.
  if (movement == glm::vec3(0.0f)) return {};
  const float length = glm::length(movement);
  const float eased = glm::min(1.0f, length) * glm::min(1.0f, length);
  return {movement / length * eased, eased};
}

void LadderAndPush(M_CharacterMotor* motor, const engine::ControllerColliderHit& hit) {
  if (!hit.collider) return;
  if (motor && hit.gameObject().Name() == "Ladder") {
    motor->ladder.onLadder = true;
    // Renewed by each hit, so the hold is timed from the last contact.
    motor->ladder.counter = engine::Time::Now();
  }
  engine::Rigidbody* body = hit.rigidbody();
  if (!body || body->isKinematic || hit.moveDirection.y < kFallingTooFast) return;
  // Replaces the body's velocity, vertical part included, so repeated hits do not add up.
  body->SetVelocity(glm::vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * kPushSpeed);
}

engine::FieldTable O_AgentControls::Fields() {
  using C = O_AgentControls;
  return engine::FieldTable()
      .Add("camComp", &C::camComp)
      .Add("motor", &C::motor)
      .Add("rotationY", &C::rotationY)
      .AddEnum("controlType", &C::controlType,
               {{"AutoSelect", ControlType::AutoSelect}, {"Computer", ControlType::Computer},
                {"Mobile", ControlType::Mobile}})
      .Add("camObj", &C::camObj)
      .Add("minimumY", &C::minimumY)
      .Add("maximumY", &C::maximumY)
      .Add("isJumping", &C::isJumping)
      .Add("isPlayable", &C::isPlayable)
      .Add("isCrouching", &C::isCrouching);
}

void O_AgentControls::Init(const O_GeneralInfo& generalInfo) {
  info = generalInfo;
  weaponControls.Init(info);
  motor = nullptr;
  camComp = nullptr;
  if (info.agent) {
    const engine::GameObject& agentObject = info.agent->gameObject();
    motor = agentObject.GetComponent<M_CharacterMotor>();
    camComp = agentObject.GetComponentInChildren<M_GenericCamera>();
  }
  // A phone overrides even a configured Computer; elsewhere a configured Mobile stays.
  if (engine::Platform::IsPhone())
    controlType = ControlType::Mobile;
  else if (controlType == ControlType::AutoSelect)
    controlType = ControlType::Computer;
}

void O_AgentControls::InputMovementVector(const glm::vec3& movement) {
  const EasedMovement eased = EaseMovement(movement);
  if (motor) {
    // The motor gets both a copy turned by the body's rotation and the eased input as it came.
    motor->inputMoveDirection = info.trans ? info.trans->Rotation() * eased.movement : eased.movement;
    motor->actualInputMoveDirection = eased.movement;
  }
  if (M_GenericGun* gun = weaponControls.currentGun.Get()) {
    gun->InputVectorMove(eased.movement);
    gun->MovementSpeed(eased.speed);
  }
  if (camComp) {
    camComp->InputVectorMove(eased.movement);
    camComp->MovementSpeed(eased.speed);
  }
}

void O_AgentControls::InputRotationVector(const glm::vec3& rotation) {
  if (info.trans) info.trans->Rotate(engine::kUp, rotation.x, true);
  // With the default limits, a look of 20 at 50 degrees stops at 60, and the head's local x angle
  // becomes -60.
  rotationY = glm::clamp(rotationY + rotation.y, minimumY, maximumY);
  if (camObj) camObj->SetLocalEulerAngles({-rotationY, 0, 0});
  // The axes swap here: pitch goes to x and yaw to y, and the pitch is the raw input, not the
  // clamped one.
  const glm::vec3 turn(rotation.y, rotation.x, 0);
  if (M_GenericGun* gun = weaponControls.currentGun.Get()) gun->InputVectorRot(turn);
  if (camComp) camComp->InputVectorRot(turn);
  if (motor) motor->ladder.camRot = -rotationY;
}

void O_AgentControls::ControllerColliderHit(const engine::ControllerColliderHit& hit) {
  LadderAndPush(motor.Get(), hit);
}

}  // namespace fpskit
