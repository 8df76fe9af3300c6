/*
 * Makes a transform follow a target with damping while input pushes it away. Init records the rest
 * position, and Enable subscribes the two input handlers and snaps the transform onto its target.
 * The handlers only add to movementForces and rotationForces; FixPosition applies those sums,
 * shrinks them and then eases toward the target. It is meant to run once per frame, after the
 * target has moved.
 */
#include "fpskit/weapons/O_Spring.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

engine::FieldTable O_Spring::SimpleSpring::Fields() {
  // The upper bound is the largest float, so in effect only the lower bound of 0 restricts these
  // fields.
  constexpr double kMax = std::numeric_limits<float>::max();
  return engine::FieldTable()
      .Add("trans", &SimpleSpring::trans)
      .Add("targetTrans", &SimpleSpring::targetTrans)
      .Add("targetParentTrans", &SimpleSpring::targetParentTrans)
      .Add("smoothTime", &SimpleSpring::smoothTime, 0.0, kMax)
      .Add("rotSmoothTime", &SimpleSpring::rotSmoothTime, 0.0, kMax)
      // A negative decay would let a kick grow without end.
      .Add("moveTowardsMaxDeltaMovementForces", &SimpleSpring::moveTowardsMaxDeltaMovementForces, 0.0, kMax)
      .Add("moveTowardsMaxDeltaRotationForces", &SimpleSpring::moveTowardsMaxDeltaRotationForces, 0.0, kMax)
      .Add("inputVectorMovementDivide", &SimpleSpring::inputVectorMovementDivide)
      .Add("inputVectorRotationDivide", &SimpleSpring::inputVectorRotationDivide)
      .Add("posVec", &SimpleSpring::posVec)
      .Add("rotVelX", &SimpleSpring::rotVelX)
      .Add("rotVelY", &SimpleSpring::rotVelY)
      .Add("rotVelZ", &SimpleSpring::rotVelZ)
      .Add("movementForces", &SimpleSpring::movementForces)
      .Add("rotationForces", &SimpleSpring::rotationForces)
      .Add("startingPosition", &SimpleSpring::startingPosition);
}

void O_Spring::SimpleSpring::Init() {
  if (!trans || !targetTrans) {
    engine::Log::Warning(engine::Cat("Spring without ", trans ? "targetTrans" : "trans", ": it does not move"));
    // With only the target missing, the rest position is still recorded, because Enable uses it
    // for the target's parent.
    if (!trans) return;
  }
  startingPosition = trans->LocalPosition();
}

void O_Spring::SimpleSpring::Enable() {
  // The guard covers only the subscriptions; the placement below runs on every call, so a repeated
  // Enable recentres the spring.
  if (!listening_) {
    FPS_Events::OnInputMovementVector.Add<&SimpleSpring::InputMovementVector>(*this);
    FPS_Events::OnInputRotationVector.Add<&SimpleSpring::InputRotationVector>(*this);
    listening_ = true;
  }
  if (targetParentTrans) targetParentTrans->SetLocalPosition(startingPosition);
  if (trans && targetTrans) {
    trans->SetLocalPosition(targetTrans->LocalPosition());
    trans->SetRotation(targetTrans->Rotation());
  }
}

void O_Spring::SimpleSpring::Disable() {
  if (!listening_) return;
  FPS_Events::OnInputMovementVector.Remove<&SimpleSpring::InputMovementVector>(*this);
  FPS_Events::OnInputRotationVector.Remove<&SimpleSpring::InputRotationVector>(*this);
  listening_ = false;
}

void O_Spring::SimpleSpring::InputMovementVector(glm::vec3 movement) {
  // A divisor of 0 turns the kick off instead of dividing by zero. With a divisor of 10, a
  // movement of (1, 0, 0) adds 0.1 to x.
  if (inputVectorMovementDivide != 0) movementForces += movement / inputVectorMovementDivide;
}

void O_Spring::SimpleSpring::InputRotationVector(glm::vec3 rotation) {
  // The axes are swapped, since input along y turns the object about x and input along x turns it
  // about y; z is dropped. With a divisor of 2, (2, 4, 0) adds (2, 1, 0).
  if (inputVectorRotationDivide != 0)
    rotationForces += glm::vec3(rotation.y, rotation.x, 0) / inputVectorRotationDivide;
}

void O_Spring::SimpleSpring::FixPosition() {
  if (!trans || !targetTrans) return;
  // The kicks go in before the damping, so the easing below starts from the displaced pose within
  // the same frame.
  trans->SetLocalPosition(trans->LocalPosition() + movementForces);
  trans->SetLocalEulerAngles(trans->LocalEulerAngles() + rotationForces);
  // Shrinks by a fixed step per call and stops at zero without overshooting: a force of length 0.3
  // with a step of 0.1 fades in about three calls. A step of 0 never lets it fade.
  movementForces = engine::MoveTowards(movementForces, glm::vec3(0.0f), moveTowardsMaxDeltaMovementForces);
  rotationForces = engine::MoveTowards(rotationForces, glm::vec3(0.0f), moveTowardsMaxDeltaRotationForces);

  const float dt = engine::Time::Delta();
  const glm::vec3 angles = trans->EulerAngles(), target = targetTrans->EulerAngles();
  // Each angle takes the shorter way round, so 350 to 10 turns 20 degrees forward, not 340 back.
  // The rotVel fields carry each axis's speed to the next frame and must not be shared between
  // axes.
  trans->SetEulerAngles({engine::SmoothDampAngle(angles.x, target.x, rotVelX, rotSmoothTime, dt),
                         engine::SmoothDampAngle(angles.y, target.y, rotVelY, rotSmoothTime, dt),
                         engine::SmoothDampAngle(angles.z, target.z, rotVelZ, rotSmoothTime, dt)});
  // posVec is the velocity SmoothDamp updates and reads again next frame; resetting it between
  // frames would make the motion lose its momentum.
  trans->SetPosition(engine::SmoothDamp(trans->Position(), targetTrans->Position(), posVec, smoothTime, dt));
}

}  // namespace fpskit
