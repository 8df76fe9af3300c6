/*
 * Moves a character through its controller, combining input, gravity, jumps, slopes and moving
 * platforms. FrameStep and PhysicsStep are the entries, and useFixedUpdate picks which of them
 * calls Move, which then takes the ladder, swimming or normal step. The normal step works out a
 * velocity, moves the controller and keeps a velocity derived from the distance really covered.
 * ControllerHit reports the ground normal and platform touched, which the normal step clears just
 * before its main move and reads after it. PhysicsStep measures the platform velocity that jumps
 * and falls add and landings subtract.
 */
#include "fpskit/motor/CharacterMotorCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace fpskit {
namespace {
using engine::kUp;
using engine::Time;

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kJumpBufferSeconds = 0.2f;  // a press this long before landing still jumps

// Unit length, or zero for a vector too short to have a direction.
glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 Horizontal(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

bool IsZero(const glm::vec3& v) { return v == glm::vec3(0.0f); }

// The part of v that lies along onto: (3, 0, 4) onto (1, 0, 0) gives (3, 0, 0). An onto too short
// to have a direction gives zero instead of a division by zero.
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onto) {
  const float square = glm::dot(onto, onto);
  return square > 1e-12f ? onto * (glm::dot(v, onto) / square) : glm::vec3(0.0f);
}

// Turns `from` toward `to` by the fraction `t` of the angle between them.
glm::vec3 SlerpDirection(const glm::vec3& from, const glm::vec3& to, float t) {
  const glm::vec3 axis = glm::cross(from, to);
  // The cross product's length and the dot product are the sine and cosine of the angle under the
  // same scale, so atan2 gives the angle whatever the vectors' lengths. With a normal 30 degrees
  // off and t 0.5, the result tilts by 15.
  const float degrees = std::atan2(glm::length(axis), glm::dot(from, to)) * kDegreesPerRadian;
  return engine::AngleAxis(degrees * t, axis) * from;
}

// The horizontal velocity `h` turned into the ground plane of normal `n`, keeping its length.
glm::vec3 AdjustGroundVelocityToNormal(const glm::vec3& h, const glm::vec3& n) {
  // The side vector is level and square to h, so its cross product with n lies in the ground plane
  // and still heads along h. On a 45 degree rise toward z, (0, 0, 2) becomes about (0, 1.41,
  // 1.41), again of length 2.
  const glm::vec3 side = glm::cross(kUp, h);
  return Normalized(glm::cross(side, n)) * glm::length(h);
}

// The top speed along a unit direction (x, z) of an ellipse with half-axes a (x) and b (z).
float EllipseRadius(float x, float z, float a, float b) {
  // An axis without speed stops any direction that has a part along it, which also avoids dividing
  // by zero. The caller must not pass x and z both zero. For (0.6, 0.8) with a = 5 and b = 10 the
  // result is about 6.93.
  if ((x != 0 && a <= 0) || (z != 0 && b <= 0)) return 0.0f;
  const float qx = x != 0 ? x / a : 0.0f;
  const float qz = z != 0 ? z / b : 0.0f;
  return 1.0f / std::sqrt(qx * qx + qz * qz);
}
constexpr double kMost = std::numeric_limits<float>::max();
}  // namespace

engine::FieldTable CharacterMotorCore::CharacterMotorMovement::Fields() {
  using M = CharacterMotorMovement;
  using engine::CollisionFlags;
  return engine::FieldTable()
      .Add("maxForwardSpeed", &M::maxForwardSpeed, 0, kMost)
      .Add("maxSidewaysSpeed", &M::maxSidewaysSpeed, 0, kMost)
      .Add("maxBackwardsSpeed", &M::maxBackwardsSpeed, 0, kMost)
      .Add("slopeSpeedMultiplier", &M::slopeSpeedMultiplier)
      .Add("maxGroundAcceleration", &M::maxGroundAcceleration, 0, kMost)
      .Add("maxAirAcceleration", &M::maxAirAcceleration, 0, kMost)
      .Add("gravity", &M::gravity, 0, kMost)
      .Add("maxFallSpeed", &M::maxFallSpeed, 0, kMost)
      .AddEnum("collisionFlags", &M::collisionFlags,
               {{"None", CollisionFlags::None},
                {"Sides", CollisionFlags::Sides},
                {"Above", CollisionFlags::Above},
                {"Below", CollisionFlags::Below}})
      .Add("velocity", &M::velocity)
      .Add("frameVelocity", &M::frameVelocity)
      .Add("hitPoint", &M::hitPoint)
      .Add("lastHitPoint", &M::lastHitPoint);
}

engine::FieldTable CharacterMotorCore::CharacterMotorJumping::Fields() {
  using J = CharacterMotorJumping;
  return engine::FieldTable()
      .Add("enabled", &J::enabled)
      .Add("baseHeight", &J::baseHeight, 0, kMost)
      .Add("extraHeight", &J::extraHeight, 0, kMost)
      .Add("perpAmount", &J::perpAmount)
      .Add("steepPerpAmount", &J::steepPerpAmount)
      .Add("jumping", &J::jumping)
      .Add("holdingJumpButton", &J::holdingJumpButton)
      .Add("lastStartTime", &J::lastStartTime)
      .Add("lastButtonDownTime", &J::lastButtonDownTime)
      .Add("jumpDir", &J::jumpDir);
}

engine::FieldTable CharacterMotorCore::CharacterMotorMovingPlatform::Fields() {
  using P = CharacterMotorMovingPlatform;
  using T = MovementTransferOnJump;
  return engine::FieldTable()
      .Add("enabled", &P::enabled)
      .AddEnum("movementTransfer", &P::movementTransfer,
               {{"None", T::None},
                {"InitTransfer", T::InitTransfer},
                {"PermaTransfer", T::PermaTransfer},
                {"PermaLocked", T::PermaLocked}})
      .Add("hitPlatform", &P::hitPlatform)
      .Add("activePlatform", &P::activePlatform)
      .Add("activeLocalPoint", &P::activeLocalPoint)
      .Add("activeGlobalPoint", &P::activeGlobalPoint)
      .AddOpaque("activeLocalRotation", "Quaternion")
      .AddOpaque("activeGlobalRotation", "Quaternion")
      .AddOpaque("lastMatrix", "Matrix4x4")
      .Add("platformVelocity", &P::platformVelocity)
      .Add("newPlatform", &P::newPlatform);
}

engine::FieldTable CharacterMotorCore::CharacterMotorSliding::Fields() {
  using S = CharacterMotorSliding;
  return engine::FieldTable()
      .Add("enabled", &S::enabled)
      .Add("slidingSpeed", &S::slidingSpeed, 0, kMost)
      .Add("sidewaysControl", &S::sidewaysControl)
      .Add("speedControl", &S::speedControl);
}

engine::FieldTable CharacterMotorCore::LadderControls::Fields() {
  using L = LadderControls;
  return engine::FieldTable()
      .Add("movementOnLadder", &L::movementOnLadder)
      .Add("onLadder", &L::onLadder)
      .Add("timeBuffer", &L::timeBuffer, 0, kMost)
      .Add("counter", &L::counter)
      .Add("camRot", &L::camRot);
}

engine::FieldTable CharacterMotorCore::WaterControls::Fields() {
  using W = WaterControls;
  return engine::FieldTable()
      .Add("speed", &W::speed)
      .Add("inWater", &W::inWater)
      .Add("camTrans", &W::camTrans)
      .Add("camRot", &W::camRot);
}

void CharacterMotorCore::LadderControls::GetOnLadder() {
  onLadder = true;
  counter = Time::Now();
}

void CharacterMotorCore::LadderControls::GetOffLadder() {
  // The time runs from the last contact, so short gaps between hits do not drop the character.
  // With a buffer of 0.2, a contact at 10.0 still holds at 10.1 and has run out at 10.3.
  if (Time::Now() - counter > timeBuffer) onLadder = false;
}

bool CharacterMotorCore::IsTouchingCeiling() const {
  // The normal step stores these flags; the ladder and swimming steps ignore what their moves
  // return, so there the answer is that of an earlier step.
  return engine::Any(movement.collisionFlags & engine::CollisionFlags::Above);
}

bool CharacterMotorCore::TooSteep() const {
  // The y of a unit normal is the cosine of the slope. With a limit of 45 degrees (0.707), a slope
  // of 50 (0.643) is too steep. A zero normal, meaning no ground was hit, also counts as steep for
  // limits up to 90, so test grounded first.
  return controller && groundNormal.y <= std::cos(controller->slopeLimit * kRadiansPerDegree);
}

float CharacterMotorCore::MaxSpeedInDirection(const glm::vec3& direction) const {
  const glm::vec3 d = Horizontal(direction);
  if (IsZero(d)) return 0.0f;
  const glm::vec3 unit = glm::normalize(d);
  // The direction is in the character's own space, where positive z is forward. Only its heading
  // matters here; the caller applies the input's length.
  const float lengthwise = direction.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
  return EllipseRadius(unit.x, unit.z, movement.maxSidewaysSpeed, lengthwise);
}

float CharacterMotorCore::GetMaxAcceleration(bool onGround) const {
  return onGround ? movement.maxGroundAcceleration : movement.maxAirAcceleration;
}

float CharacterMotorCore::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
  // The launch speed that gravity uses up exactly at the target height: height 1 under gravity 10
  // needs about 4.47.
  return std::sqrt(2 * targetJumpHeight * movement.gravity);
}

bool CharacterMotorCore::MoveWithPlatform() const {
  // PermaLocked keeps carrying the character in the air; the other modes need it to stand on the
  // ground.
  return movingPlatform.enabled &&
         (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
         movingPlatform.activePlatform;
}

bool CharacterMotorCore::TransfersPlatformVelocity() const {
  // Take-off, falling off and landing all ask this, so a mode that adds the platform's velocity
  // also subtracts it again.
  return movingPlatform.enabled && (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
                                    movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

void CharacterMotorCore::SetVelocity(const glm::vec3& velocity) {
  // Left grounded, the next step would cut an upward velocity to zero and pull the character back
  // to the ground.
  grounded = false;
  movement.velocity = velocity;
  movement.frameVelocity = glm::vec3(0.0f);
  SendMotorMessage("OnExternalVelocity", engine::Receiver::Required);
}

void CharacterMotorCore::FrameStep() {
  if (!isOn) return;
  // The ladder hold expires here every frame, even when the movement itself runs in the physics
  // step.
  ladder.GetOffLadder();
  if (!useFixedUpdate) Move();
}

void CharacterMotorCore::PhysicsStep() {
  if (!isOn) return;
  CharacterMotorMovingPlatform& platform = movingPlatform;
  if (platform.enabled) {
    if (engine::Transform* active = platform.activePlatform.Get()) {
      const glm::mat4 m = active->LocalToWorld();
      // The first step on a new platform only records its matrix. After that, the same local point
      // under the old and new matrix gives the velocity, rotation included: from x 2.00 to 2.05 in
      // 0.02 seconds is 2.5 per second.
      if (!platform.newPlatform) {
        const glm::vec4 point(platform.activeLocalPoint, 1.0f);
        platform.platformVelocity = glm::vec3(m * point - platform.lastMatrix * point) / Time::Delta();
      }
      platform.lastMatrix = m;
      platform.newPlatform = false;
    } else {
      platform.platformVelocity = glm::vec3(0.0f);
    }
  }
  // Moving comes last so that it sees the platform velocity measured in this step.
  if (useFixedUpdate) Move();
}

// Without its transform or controller the motor has nothing to move: the step does nothing.
void CharacterMotorCore::Move() {
  if (!tr || !controller) return;
  // A ladder wins over water. Neither of those steps applies gravity or touches movement.velocity,
  // so the next normal step starts from the value the last one left.
  if (ladder.onLadder)
    LadderStep();
  else if (waterControls.inWater)
    SwimStep();
  else
    NormalStep();
}

void CharacterMotorCore::LadderStep() {
  const glm::vec3& in = inputMoveDirection;
  // Looking up makes camRot negative, and the minus sign turns that into a climb: full input,
  // camRot -30 and a factor of 0.1 rise at 3 per second. A level look gives no climb.
  const float climb = -glm::length(in) * ladder.camRot * ladder.movementOnLadder;
  controller->Move(glm::vec3(in.x, climb, in.z) * Time::Delta());
}

void CharacterMotorCore::SwimStep() {
  if (IsZero(inputMoveDirection) || !waterControls.camTrans) return;
  // The camera turns the input that the body's rotation has not touched, so looking up while
  // moving forward swims upward. Both inputs bring their length, so input of length 0.5 in each
  // swims at a quarter of the speed.
  const glm::vec3 heading = waterControls.camTrans->TransformDirection(actualInputMoveDirection);
  controller->Move(heading * glm::length(inputMoveDirection) * waterControls.speed * Time::SmoothDelta());
}

void CharacterMotorCore::NormalStep() {
  const float dt = Time::Delta();
  if (dt <= 0) return;  // no time, no move (and no division by it below)
  // Both stages read the ground normal of the previous step, so they have to run before it is
  // cleared below. Input goes first because it drops the vertical speed in the air, which the
  // gravity stage then restores.
  glm::vec3 velocity = ApplyGravityAndJumping(ApplyInputVelocityChange(movement.velocity));
  if (MoveWithPlatform()) CarryWithPlatform();

  // Taken after the platform has carried the character, so that ride does not count as its own
  // velocity.
  const glm::vec3 lastPosition = tr->Position();
  glm::vec3 offset = velocity * dt;
  // Reaching down by a step keeps the character on the ground down slopes and steps.
  const float pushDown = std::max(controller->stepOffset, glm::length(Horizontal(offset)));
  // With a step offset of 0.3 and 0.1 of level travel, the reach is 0.3. A jump begun above has
  // already cleared grounded and so is not pulled down.
  if (grounded) offset.y -= pushDown;

  // Cleared right before the move, so that what ControllerHit leaves behind describes this move
  // and not an earlier one.
  movingPlatform.hitPlatform = nullptr;
  groundNormal = glm::vec3(0.0f);
  movement.collisionFlags = controller->Move(offset);
  // The hit point and normal are kept for ControllerHit, which compares the next step's hits with
  // them.
  movement.lastHitPoint = movement.hitPoint;
  lastGroundNormal = groundNormal;

  // Touching no platform leaves the active one in place, so a character in the air still remembers
  // the one it left.
  if (movingPlatform.enabled && movingPlatform.hitPlatform &&
      movingPlatform.hitPlatform != movingPlatform.activePlatform) {
    movingPlatform.activePlatform = movingPlatform.hitPlatform;
    movingPlatform.lastMatrix = movingPlatform.activePlatform->LocalToWorld();
    movingPlatform.newPlatform = true;
  }

  // Collisions may take speed away but never add any sideways.
  const glm::vec3 oldHorizontal = Horizontal(velocity);
  movement.velocity = (tr->Position() - lastPosition) / dt;
  const float vertical = movement.velocity.y;
  if (IsZero(oldHorizontal)) {
    movement.velocity = glm::vec3(0, vertical, 0);
  } else {
    // The share of the wanted horizontal velocity that was really covered: wanting (4, 0, 0) and
    // getting (3, 0, 1) keeps 0.75, so (3, 0, 0) remains. The branch above keeps a zero vector out
    // of this division.
    const float kept = glm::dot(Horizontal(movement.velocity), oldHorizontal) / glm::dot(oldHorizontal, oldHorizontal);
    movement.velocity = oldHorizontal * std::clamp(kept, 0.0f, 1.0f) + glm::vec3(0, vertical, 0);
  }
  // The move went lower than asked. If it fell, the cause can be the downward reach, and storing
  // that would build up false falling speed, so the asked value is kept. If it did not fall, a
  // rise was blocked.
  if (movement.velocity.y < velocity.y - 0.001f) {
    if (movement.velocity.y < 0)
      movement.velocity.y = velocity.y;
    else
      jumping.holdingJumpButton = false;  // a ceiling ends the extra height
  }

  if (grounded && !IsGroundedTest()) {
    grounded = false;
    if (TransfersPlatformVelocity()) {
      // The character leaves with the platform's speed, and frameVelocity remembers that share for
      // PermaTransfer's steering in the air.
      movement.frameVelocity = movingPlatform.platformVelocity;
      movement.velocity += movingPlatform.platformVelocity;
    }
    SendMotorMessage("OnFall", engine::Receiver::Optional);
    tr->SetPosition(tr->Position() + kUp * pushDown);  // undo the reach for ground that found none
  } else if (!grounded && IsGroundedTest()) {
    grounded = true;
    jumping.jumping = false;
    controller->StartRoutine(SubtractNewPlatformVelocity(life_.token));
    SendMotorMessage("OnLand", engine::Receiver::Optional);
  }

  // The pose is saved after all movement of this step, since the next step measures the platform's
  // motion from it.
  if (MoveWithPlatform()) RememberPlatformPose();
}

void CharacterMotorCore::CarryWithPlatform() {
  CharacterMotorMovingPlatform& platform = movingPlatform;
  // How far the remembered spot on the platform has moved since the last step. Going through the
  // controller lets walls stop the ride.
  const glm::vec3 moveDistance =
      platform.activePlatform->TransformPoint(platform.activeLocalPoint) - platform.activeGlobalPoint;
  if (!IsZero(moveDistance)) controller->Move(moveDistance);
  if (!platform.activePlatform) return;  // gone while the controller moved
  const glm::quat newGlobalRotation = platform.activePlatform->Rotation() * platform.activeLocalRotation;
  const glm::quat turn = newGlobalRotation * glm::inverse(platform.activeGlobalRotation);
  // Only the turn about the up axis is taken over, so a tilting platform does not tilt the
  // character.
  const float yaw = engine::QuatToEuler(turn).y;
  if (yaw != 0) tr->Rotate(kUp, yaw, true);
}

void CharacterMotorCore::RememberPlatformPose() {
  CharacterMotorMovingPlatform& platform = movingPlatform;
  // The centre of the capsule's lower sphere: centre 1, height 2 and radius 0.5 give 0.5 above the
  // object's origin.
  const float footHeight = controller->center.y - controller->height * 0.5f + controller->radius;
  platform.activeGlobalPoint = tr->Position() + kUp * footHeight;
  platform.activeLocalPoint = platform.activePlatform->InverseTransformPoint(platform.activeGlobalPoint);
  platform.activeGlobalRotation = tr->Rotation();
  platform.activeLocalRotation = glm::inverse(platform.activePlatform->Rotation()) * platform.activeGlobalRotation;
}

glm::vec3 CharacterMotorCore::ApplyInputVelocityChange(glm::vec3 velocity) {
  if (!canControl) inputMoveDirection = glm::vec3(0.0f);

  glm::vec3 desired;
  if (grounded && TooSteep()) {
    // The level part of the ground normal points downhill. With a sliding speed of 15 and a speed
    // control of 0.4, full input downhill slides at 21 and full input uphill still slides down at
    // 9.
    const glm::vec3 downhill = Normalized(Horizontal(groundNormal));
    const glm::vec3 along = Project(inputMoveDirection, downhill);
    desired = (downhill + along * sliding.speedControl + (inputMoveDirection - along) * sliding.sidewaysControl) *
              sliding.slidingSpeed;
  } else {
    desired = GetDesiredHorizontalVelocity();
  }

  if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
    // In the air the platform's speed is part of the target, so steering does not brake it away.
    desired += movement.frameVelocity;
    desired.y = 0;
  }

  if (grounded)
    desired = AdjustGroundVelocityToNormal(desired, groundNormal);
  else
    velocity.y = 0;  // rebuilt from movement.velocity by the gravity stage

  // Acceleration 20 over 0.02 seconds allows a change of 0.4 per step, braking included.
  const float maxChange = GetMaxAcceleration(grounded) * Time::Delta();
  glm::vec3 change = desired - velocity;
  if (glm::dot(change, change) > maxChange * maxChange) change = Normalized(change) * maxChange;
  // Without control a grounded character brakes to rest, as its input was zeroed above, while one
  // in the air keeps its speed.
  if (grounded || canControl) velocity += change;
  // The upward part of a climb is dropped, which leaves rising over slopes and steps to the
  // controller.
  if (grounded) velocity.y = std::min(velocity.y, 0.0f);
  return velocity;
}

glm::vec3 CharacterMotorCore::GetDesiredHorizontalVelocity() const {
  glm::vec3 local = tr->InverseTransformDirection(inputMoveDirection);
  // An axis tuned to no speed takes no part of the input.
  if (movement.maxSidewaysSpeed <= 0) local.x = 0;
  if ((local.z > 0 ? movement.maxForwardSpeed : movement.maxBackwardsSpeed) <= 0) local.z = 0;
  float speed = MaxSpeedInDirection(local);
  if (grounded) {
    // Slope of the last real movement in degrees, positive uphill. Standing still normalizes to
    // zero and so reads as level.
    const float slope = std::asin(Normalized(movement.velocity).y) * kDegreesPerRadian;
    speed *= movement.slopeSpeedMultiplier.Evaluate(slope);
  }
  return tr->TransformDirection(local * speed);
}

glm::vec3 CharacterMotorCore::ApplyGravityAndJumping(glm::vec3 velocity) {
  const float now = Time::Now();
  const float dt = Time::Delta();
  CharacterMotorJumping& jump = jumping;
  if (!inputJump || !canControl) {
    jump.holdingJumpButton = false;
    // A negative time means that no press is waiting. Letting go in the air therefore cancels a
    // buffered jump.
    jump.lastButtonDownTime = -100;
  }
  // Stamped once per press, not renewed while held. A press at 5.00 still jumps on landing at
  // 5.15. Holding on after a jump stamps again in the next step, which is too old by the end of a
  // flight longer than the buffer.
  if (inputJump && jump.lastButtonDownTime < 0 && canControl) jump.lastButtonDownTime = now;

  if (grounded) {
    velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
  } else {
    // Starts from the stored velocity because the input stage zeroed this one's y. Base height 1,
    // extra height 1 and gravity 10 let a held button cancel gravity for about 0.22 seconds.
    velocity.y = movement.velocity.y - movement.gravity * dt;
    // Holding the button cancels gravity along the jump for a while.
    if (jump.jumping && jump.holdingJumpButton &&
        now < jump.lastStartTime + jump.extraHeight / CalculateJumpVerticalSpeed(jump.baseHeight))
      velocity += jump.jumpDir * movement.gravity * dt;
    velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
  }

  if (!grounded) return velocity;
  if (jump.enabled && canControl && now - jump.lastButtonDownTime < kJumpBufferSeconds) {
    grounded = false;
    jump.jumping = true;
    jump.lastStartTime = now;
    jump.lastButtonDownTime = -100;
    jump.holdingJumpButton = true;
    // An amount of 0 jumps straight up and 1 jumps along the ground normal; steep ground has its
    // own amount.
    jump.jumpDir = SlerpDirection(kUp, groundNormal, TooSteep() ? jump.steepPerpAmount : jump.perpAmount);
    // Removes the gravity added above, so the jump gets its full launch speed.
    velocity.y = 0;
    velocity += jump.jumpDir * CalculateJumpVerticalSpeed(jump.baseHeight);
    if (TransfersPlatformVelocity()) {
      movement.frameVelocity = movingPlatform.platformVelocity;
      velocity += movingPlatform.platformVelocity;
    }
    SendMotorMessage("OnJump", engine::Receiver::Optional);
  } else {
    jump.holdingJumpButton = false;
  }
  return velocity;
}

void CharacterMotorCore::ControllerHit(const engine::ControllerColliderHit& hit) {
  // Accepts a hit only while moving down and only if it is flatter than those before it in this
  // move, so the flattest surface ends up as the ground.
  if (!(hit.normal.y > 0 && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0)) return;
  // A hit where the last one was keeps the last normal, which steadies it on edges.
  const glm::vec3 fromLast = hit.point - movement.lastHitPoint;
  // The limit is a squared distance, so it stands for about 0.03 units.
  if (glm::dot(fromLast, fromLast) > 0.001f || IsZero(lastGroundNormal))
    groundNormal = hit.normal;
  else
    groundNormal = lastGroundNormal;
  movingPlatform.hitPlatform = hit.collider ? &hit.collider->transform() : nullptr;
  movement.hitPoint = hit.point;
  // Touching ground ends the platform speed carried through the air.
  movement.frameVelocity = glm::vec3(0.0f);
}

// Movement on a platform is relative to it: once the character has settled on a new one, its
// velocity loses the platform's.
engine::Routine CharacterMotorCore::SubtractNewPlatformVelocity(std::weak_ptr<const char> alive) {
  if (!TransfersPlatformVelocity()) co_return;
  // On a new platform the stored velocity may still be the former one's. PhysicsStep needs one
  // step to record the matrix and another to measure, hence the two waits. Landing again on the
  // same platform subtracts without waiting.
  if (movingPlatform.newPlatform) {
    const engine::Ref<engine::Transform> platform = movingPlatform.activePlatform;
    co_await engine::NextPhysicsStep{};
    // The routine was started on the controller and may resume after this motor is gone, so the
    // token is checked after each wait before a member is touched.
    if (alive.expired()) co_return;
    co_await engine::NextPhysicsStep{};
    if (alive.expired()) co_return;
    if (grounded && platform == movingPlatform.activePlatform) {
      co_await engine::NextFrame{};
      if (alive.expired()) co_return;
    }
  }
  movement.velocity -= movingPlatform.platformVelocity;
}

}  // namespace fpskit
