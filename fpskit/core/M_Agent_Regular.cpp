/*
 * Takes input from the hub and stores it in the motor in charge, which acts on it when Update and
 * FixedUpdate step it. Start and Update do not set currentMotor themselves: they publish a motor,
 * and the agent's own handler for that event takes it over. The handlers must therefore be
 * subscribed for a motor to be picked up, and Awake must have found the transform and controller
 * before, since the handler passes both to the motor. Look input does not need a motor; only the
 * ladder's share of it does.
 */
#include "fpskit/core/M_Agent_Regular.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

namespace {
constexpr float kLowestPushDirection = -0.3f;  // falling faster than this pushes nothing
constexpr float kPushSpeed = 2.0f;
}  // namespace

engine::FieldTable M_Agent_Regular::CameraInfo::Fields() {
  return engine::FieldTable()
      .Add("camObj", &CameraInfo::camObj)
      .Add("minMaxRotation", &CameraInfo::minMaxRotation)
      .Add("rotationY", &CameraInfo::rotationY);
}

engine::FieldTable M_Agent_Regular::RotatePlayerInfo::Fields() {
  return engine::FieldTable()
      .Add("thisTrans", &RotatePlayerInfo::thisTrans)
      .Add("minMaxRotation", &RotatePlayerInfo::minMaxRotation)
      .Add("rotationY", &RotatePlayerInfo::rotationY);
}

engine::FieldTable M_Agent_Regular::PlayerStats::Fields() {
  return engine::FieldTable().Add("healthPoints", &PlayerStats::healthPoints);
}

// currentMotor is not in the table: it is a bare pointer that the hub event sets at run time.
engine::FieldTable M_Agent_Regular::Fields() {
  return engine::FieldTable()
      .Add("camInfo", &M_Agent_Regular::camInfo)
      .Add("rotatePlayerInfo", &M_Agent_Regular::rotatePlayerInfo)
      .Add("playerStats", &M_Agent_Regular::playerStats)
      .Add("motor", &M_Agent_Regular::motor)
      .Add("trans", &M_Agent_Regular::trans)
      .Add("contr", &M_Agent_Regular::contr);
}

void M_Agent_Regular::CameraInfo::Rotate(float yRot) {
  // With limits (-60, 60), 50 plus 20 gives 60. The limits must be ordered, x not above y, or
  // std::clamp is undefined; unlike yaw, limits of (0, 0) hold the pitch at 0.
  rotationY = std::clamp(rotationY + yRot, minMaxRotation.x, minMaxRotation.y);
  if (camObj) camObj->SetLocalEulerAngles({-rotationY, 0, 0});
}

void M_Agent_Regular::RotatePlayerInfo::Rotate(float yRot) {
  if (!thisTrans) return;
  // Unlimited yaw is a relative turn about the world's up axis and leaves rotationY untouched.
  if (minMaxRotation == glm::vec2(0.0f)) {
    thisTrans->Rotate({0, 1, 0}, yRot, true);
    return;
  }
  rotationY = std::clamp(rotationY + yRot, minMaxRotation.x, minMaxRotation.y);
  // Limited yaw is set as an absolute local angle, which also zeroes the other two. With limits
  // (-90, 90), 80 plus 20 gives 90.
  thisTrans->SetLocalEulerAngles({0, rotationY, 0});
}

void M_Agent_Regular::PlayerStats::TakeDamage(const O_DamageObj& damageObj) {
  // 100 health and 130 damage publish -30; no death is declared here.
  healthPoints -= damageObj.damageInfo.damage;
  FPS_Events::ChangePlayerHealth(healthPoints);
}

M_Agent_Regular::M_Agent_Regular() { Receive("TakeDamage", &M_Agent_Regular::TakeDamage); }

// currentMotor is not in the list and so starts as null; a copied pointer could lead to other's
// own motor member, which dies with other.
M_Agent_Regular::M_Agent_Regular(const M_Agent_Regular& other)
    : Component(other),
      camInfo(other.camInfo),
      rotatePlayerInfo(other.rotatePlayerInfo),
      playerStats(other.playerStats),
      motor(other.motor),
      trans(other.trans),
      contr(other.contr) {}

void M_Agent_Regular::Awake() {
  trans = &transform();
  contr = GetComponent<engine::CharacterController>();
}

void M_Agent_Regular::Start() { FPS_Events::ChangeCharacterMotor(&motor); }

void M_Agent_Regular::OnEnable() {
  FPS_Events::OnChangeCharacterMotor.Add<&M_Agent_Regular::ChangeCharacterMotor>(*this);
  FPS_Events::OnInputMovementVector.Add<&M_Agent_Regular::InputMovementVector>(*this);
  FPS_Events::OnInputRotationVector.Add<&M_Agent_Regular::InputRotationVector>(*this);
}

// Runs on disable and again in the destructor, so Remove has to accept a handler that is no longer
// listed.
void M_Agent_Regular::Unsubscribe() {
  FPS_Events::OnChangeCharacterMotor.Remove<&M_Agent_Regular::ChangeCharacterMotor>(*this);
  FPS_Events::OnInputMovementVector.Remove<&M_Agent_Regular::InputMovementVector>(*this);
  FPS_Events::OnInputRotationVector.Remove<&M_Agent_Regular::InputRotationVector>(*this);
}

// The published motor is a member of this object, so a pointer kept beyond this would dangle.
// Another agent that receives the null publishes its own motor in its next Update.
void M_Agent_Regular::OnDestroy() { FPS_Events::ChangeCharacterMotor(nullptr); }

void M_Agent_Regular::ChangeCharacterMotor(O_CharacterMotor* motorObj) {
  // Publishing the same motor again changes nothing.
  if (motorObj == currentMotor) return;
  currentMotor = motorObj;
  if (!currentMotor) return;
  // Whoever owns the motor, it now moves this agent's body.
  currentMotor->tr = trans;
  currentMotor->controller = contr;
}

void M_Agent_Regular::Update() {
  if (!currentMotor) FPS_Events::ChangeCharacterMotor(&motor);
  // Tested again because only the handler fills currentMotor, and it may not be subscribed.
  if (currentMotor) currentMotor->FrameStep();
}

void M_Agent_Regular::FixedUpdate() {
  if (currentMotor) currentMotor->PhysicsStep();
}

void M_Agent_Regular::InputMovementVector(glm::vec3 movement) {
  if (!currentMotor) return;
  // A zero vector has no direction and would divide by zero below.
  if (movement != glm::vec3(0.0f)) {
    const float length = glm::length(movement);
    const float scale = std::min(1.0f, length);
    // Keeps the direction and squares the length for finer control near the centre: (0.3, 0, 0.4)
    // has length 0.5 and becomes (0.15, 0, 0.2), of length 0.25. Lengths above 1 count as 1.
    movement = movement / length * (scale * scale);
  }
  // The motor gets both forms: the world direction here and the body's own frame below.
  currentMotor->inputMoveDirection = transform().Rotation() * movement;
  currentMotor->actualInputMoveDirection = movement;
}

void M_Agent_Regular::InputRotationVector(glm::vec3 rotation) {
  // Here x is the yaw step and y the pitch step, which is not the axis order.
  rotatePlayerInfo.Rotate(rotation.x);
  camInfo.Rotate(rotation.y);
  if (currentMotor) currentMotor->ladder.camRot = -camInfo.rotationY;
}

void M_Agent_Regular::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  if (currentMotor) {
    currentMotor->ControllerHit(hit);
    // A ladder is recognised by its object's name alone, so renaming the object ends climbing.
    if (hit.collider && hit.gameObject().Name() == "Ladder") currentMotor->ladder.GetOnLadder();
  }
  engine::Rigidbody* body = hit.collider ? hit.rigidbody() : nullptr;
  if (!body || body->isKinematic || hit.moveDirection.y < kLowestPushDirection) return;
  // Replaces the body's velocity instead of adding to it, and drops the vertical part: a direction
  // of (0.6, -0.1, 0.8) gives (1.2, 0, 1.6).
  body->SetVelocity(glm::vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * kPushSpeed);
}

}  // namespace fpskit
