/*
 * Registers a wheel with the current PhysicsWorld while enabled and reads its state back from
 * Bullet's vehicle wheel. Each reading looks the wheel up again and has a fallback for when there
 * is none: zero speed, not grounded, or the object's own pose.
 */
#include "engine/physics/WheelCollider.h"

#include <cfloat>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
const btWheelInfo* WheelOf(const WheelCollider& wheel) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->WheelOf(wheel) : nullptr;
}
}  // namespace

FieldTable WheelCollider::Fields() {
  return FieldTable()
      .Add("radius", &WheelCollider::radius, 0.0, FLT_MAX)
      .Add("suspensionDistance", &WheelCollider::suspensionDistance, 0.0, FLT_MAX)
      .Add("spring", &WheelCollider::spring, 0.0, FLT_MAX)
      .Add("damper", &WheelCollider::damper, 0.0, FLT_MAX)
      .Add("mass", &WheelCollider::mass, 1e-7, FLT_MAX)
      .Add("motorTorque", &WheelCollider::motorTorque)
      .Add("brakeTorque", &WheelCollider::brakeTorque, 0.0, FLT_MAX)
      .Add("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void WheelCollider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

float WheelCollider::rpm() const {
  const btWheelInfo* info = WheelOf(*this);
  constexpr float kRadiansPerSecondToRpm = 60.0f / (2.0f * glm::pi<float>());
  // Bullet keeps the angle turned in a step, in radians, so dividing by the step's length gives
  // the speed: 0.2 radians in 0.02 s is 10 radians per second, about 95.5 rpm.
  return info ? info->m_deltaRotation / Time::FixedDelta() * kRadiansPerSecondToRpm : 0.0f;
}

bool WheelCollider::isGrounded() const {
  const btWheelInfo* info = WheelOf(*this);
  return info && info->m_raycastInfo.m_isInContact;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const btWheelInfo* info = WheelOf(*this);
  if (!info) {
    position = transform().Position();
    rotation = transform().Rotation();
    return;
  }
  position = ToGlm(info->m_worldTransform.getOrigin());
  // The rotation is extracted from a matrix, so it is normalized to remove rounding error.
  rotation = glm::normalize(ToGlm(info->m_worldTransform.getRotation()));
}

}  // namespace engine
