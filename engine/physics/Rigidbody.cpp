/*
 * Passes reads and changes of a body's motion to the current PhysicsWorld, and falls back on the
 * component's own fields when there is no body. Enabling hands the component to the world;
 * disabling or destroying takes it out. Reads use the body as it stands, while changes go through
 * Ready, which first brings it up to its fields and transform. Angular velocity is in degrees here
 * and in radians in Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <cfloat>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
btRigidBody* BodyOf(const Rigidbody& rigidbody) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->BodyOf(rigidbody) : nullptr;
}
btRigidBody* Ready(Rigidbody& rigidbody) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->Ready(rigidbody) : nullptr;
}
}  // namespace

// The velocities come through the getters, so a copy of a moving body starts with its live motion,
// not with the last value set. The record and any pending move stay with the original.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

FieldTable Rigidbody::Fields() {
  return FieldTable()
      .Add("mass", &Rigidbody::mass, 1e-7, FLT_MAX)
      .Add("drag", &Rigidbody::drag, 0.0, FLT_MAX)
      .Add("angularDrag", &Rigidbody::angularDrag, 0.0, FLT_MAX)
      .Add("useGravity", &Rigidbody::useGravity)
      .Add("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

glm::vec3 Rigidbody::velocity() const {
  const btRigidBody* body = BodyOf(*this);
  return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (btRigidBody* body = Ready(*this)) {
    body->setLinearVelocity(ToBullet(v));
    // Bullet lets a resting body sleep and does not move it then, so a new velocity would have no
    // effect without waking it.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = BodyOf(*this);
  return body ? glm::degrees(ToGlm(body->getAngularVelocity())) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (btRigidBody* body = Ready(*this)) {
    body->setAngularVelocity(ToBullet(glm::radians(degreesPerSecond)));
    body->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  const btRigidBody* body = Ready(*this);
  // Acting at the centre of mass makes the arm zero, so the force adds no spin. The zero point is
  // never used: without a body the call below returns early.
  AddForceAtPosition(force, body ? ToGlm(body->getCenterOfMassPosition()) : glm::vec3(0), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode) {
  btRigidBody* body = Ready(*this);
  if (!body || isKinematic) return;
  const btVector3 arm = ToBullet(point) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(ToBullet(force), arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(ToBullet(force), arm);
      break;
    case ForceMode::VelocityChange:
      // Bullet divides an impulse by the mass, so multiplying first cancels it: a change of 3 at
      // mass 4 is an impulse of 12, and 12 / 4 gives 3 again.
      body->applyImpulse(ToBullet(force * mass), arm);
      break;
  }
  body->activate(true);
}

// Only stores the target, so a later call before the world takes it up replaces the earlier one.
void Rigidbody::MovePosition(const glm::vec3& position) { moveTo_ = position; }

}  // namespace engine
