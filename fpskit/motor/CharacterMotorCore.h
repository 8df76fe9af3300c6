#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string_view>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"

namespace fpskit {

// The character motor's algorithm and state, shared by its two forms: the scene component
// M_CharacterMotor and the plain object O_CharacterMotor. It turns a desired direction and a jump
// flag into moves of a character controller, keeping the character's velocity: limited ground and
// air acceleration, gravity with a variable-height jump, sticking to slopes and steps, sliding down
// slopes too steep to walk, riding moving platforms, ladders and swimming.
class CharacterMotorCore {
 public:
  // How a platform's velocity carries over when the character leaves it.
  enum class MovementTransferOnJump { None = 0, InitTransfer = 1, PermaTransfer = 2, PermaLocked = 3 };

  struct CharacterMotorMovement {
    float maxForwardSpeed = 10.0f;
    float maxSidewaysSpeed = 10.0f;
    float maxBackwardsSpeed = 10.0f;
    // Speed factor over the slope angle in degrees (uphill positive).
    engine::KeyedCurve slopeSpeedMultiplier{{{-90, 1}, {0, 1}, {90, 0}}};
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;
    engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;  // of the last move
    glm::vec3 velocity{0.0f};
    glm::vec3 frameVelocity{0.0f};
    glm::vec3 hitPoint{0.0f};
    glm::vec3 lastHitPoint{std::numeric_limits<float>::infinity(), 0, 0};
    static engine::FieldTable Fields();
  };

  struct CharacterMotorJumping {
    bool enabled = true;
    float baseHeight = 1.0f;   // with a tap
    float extraHeight = 4.1f;  // more while the button is held
    float perpAmount = 0.0f;   // lean of the jump toward the ground normal on walkable ground
    float steepPerpAmount = 0.5f;
    bool jumping = false;
    bool holdingJumpButton = false;
    float lastStartTime = 0.0f;
    float lastButtonDownTime = -100.0f;
    glm::vec3 jumpDir{0, 1, 0};
    static engine::FieldTable Fields();
  };

  struct CharacterMotorMovingPlatform {
    bool enabled = true;
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
    engine::Ref<engine::Transform> hitPlatform;     // hit in the current move
    engine::Ref<engine::Transform> activePlatform;  // being ridden
    glm::vec3 activeLocalPoint{0.0f};               // the foot point in the platform's frame
    glm::vec3 activeGlobalPoint{0.0f};
    glm::quat activeLocalRotation{1, 0, 0, 0};
    glm::quat activeGlobalRotation{1, 0, 0, 0};
    glm::mat4 lastMatrix{1.0f};  // the platform's local-to-world at the last physics step
    glm::vec3 platformVelocity{0.0f};
    bool newPlatform = false;
    static engine::FieldTable Fields();
  };

  struct CharacterMotorSliding {
    bool enabled = true;
    float slidingSpeed = 15.0f;
    float sidewaysControl = 1.0f;
    float speedControl = 0.4f;
    static engine::FieldTable Fields();
  };

  struct LadderControls {
    float movementOnLadder = 2.0f;  // climb factor
    bool onLadder = false;
    float timeBuffer = 0.2f;  // seconds after the last touch before the character leaves the ladder
    float counter = 0.0f;     // time of the last ladder touch
    float camRot = 0.0f;      // the head's pitch negated, degrees (written by the agent)
    bool IsOnLadder() const { return onLadder; }
    void GetOnLadder();
    void GetOffLadder();
    static engine::FieldTable Fields();
  };

  struct WaterControls {
    float speed = 2.0f;
    bool inWater = false;
    engine::Ref<engine::Transform> camTrans;  // the head: swimming goes where it looks
    float camRot = 0.0f;
    bool InWater() const { return inWater; }
    void GetInWater() { inWater = true; }
    void GetOutOfWater() { inWater = false; }
    static engine::FieldTable Fields();
  };

  bool canControl = true;
  bool useFixedUpdate = true;  // move in the physics step, else in the frame step
  bool isOn = true;
  glm::vec3 inputMoveDirection{0.0f};        // world space, length 0…1
  glm::vec3 actualInputMoveDirection{0.0f};  // the same in the character's frame
  bool inputJump = false;
  CharacterMotorMovement movement;
  CharacterMotorJumping jumping;
  CharacterMotorMovingPlatform movingPlatform;
  CharacterMotorSliding sliding;
  bool grounded = true;
  glm::vec3 groundNormal{0.0f};
  glm::vec3 lastGroundNormal{0.0f};
  engine::Ref<engine::Transform> tr;
  engine::Ref<engine::CharacterController> controller;
  LadderControls ladder;
  WaterControls waterControls;

  bool IsJumping() const { return jumping.jumping; }
  bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
  bool IsTouchingCeiling() const;
  bool IsGrounded() const { return grounded; }
  bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
  // Steeper than the controller's slope limit (false without a controller).
  bool TooSteep() const;
  glm::vec3 GetDirection() const { return inputMoveDirection; }
  // The top speed toward `direction` (in the character's frame): an ellipse with the forward or
  // backward speed on z and the sideways speed on x.
  float MaxSpeedInDirection(const glm::vec3& direction) const;
  float GetMaxAcceleration(bool onGround) const;
  float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
  bool MoveWithPlatform() const;

  void SetControllable(bool controllable) { canControl = controllable; }
  void SetVelocity(const glm::vec3& velocity);

  // The per-frame step, the physics step and the controller-hit handler.
  void FrameStep();
  void PhysicsStep();
  void ControllerHit(const engine::ControllerColliderHit& hit);

  // The fields of either form, `Host` being the form.
  template <class Host>
  static engine::FieldTable FieldsOf();

 protected:
  CharacterMotorCore() = default;
  CharacterMotorCore(const CharacterMotorCore&) = default;
  CharacterMotorCore& operator=(const CharacterMotorCore&) = default;
  virtual ~CharacterMotorCore() = default;

  // The component form sends these to its object; the plain form sends nothing.
  virtual void SendMotorMessage(std::string_view /*name*/, engine::Receiver /*receiver*/) {}

 private:
  void Move();
  void LadderStep();
  void SwimStep();
  void NormalStep();
  void CarryWithPlatform();
  void RememberPlatformPose();
  glm::vec3 ApplyInputVelocityChange(glm::vec3 velocity);
  glm::vec3 ApplyGravityAndJumping(glm::vec3 velocity);
  glm::vec3 GetDesiredHorizontalVelocity() const;
  bool TransfersPlatformVelocity() const;
  // Started on landing; it runs on the controller, across physics steps.
  engine::Routine SubtractNewPlatformVelocity(std::weak_ptr<const char> alive);

  // Ends with this motor, so that a routine left running on the controller can tell; a copy is
  // a motor of its own life.
  struct Life {
    std::shared_ptr<const char> token = std::make_shared<const char>();
    Life() = default;
    Life(const Life&) : Life() {}
    Life& operator=(const Life&) { return *this; }
  };
  Life life_;
};

template <class Host>
engine::FieldTable CharacterMotorCore::FieldsOf() {
  engine::FieldTable table;
  table.Add<Host, bool>("canControl", &Host::canControl);
  table.Add<Host, bool>("useFixedUpdate", &Host::useFixedUpdate);
  table.Add<Host, bool>("isOn", &Host::isOn);
  table.Add<Host, glm::vec3>("inputMoveDirection", &Host::inputMoveDirection);
  table.Add<Host, glm::vec3>("actualInputMoveDirection", &Host::actualInputMoveDirection);
  table.Add<Host, bool>("inputJump", &Host::inputJump);
  table.Add<Host, CharacterMotorMovement>("movement", &Host::movement);
  table.Add<Host, CharacterMotorJumping>("jumping", &Host::jumping);
  table.Add<Host, CharacterMotorMovingPlatform>("movingPlatform", &Host::movingPlatform);
  table.Add<Host, CharacterMotorSliding>("sliding", &Host::sliding);
  table.Add<Host, bool>("grounded", &Host::grounded);
  table.Add<Host, glm::vec3>("groundNormal", &Host::groundNormal);
  table.Add<Host, glm::vec3>("lastGroundNormal", &Host::lastGroundNormal);
  table.Add<Host, engine::Ref<engine::Transform>>("tr", &Host::tr);
  table.Add<Host, engine::Ref<engine::CharacterController>>("controller", &Host::controller);
  table.Add<Host, LadderControls>("ladder", &Host::ladder);
  table.Add<Host, WaterControls>("waterControls", &Host::waterControls);
  return table;
}

}  // namespace fpskit
