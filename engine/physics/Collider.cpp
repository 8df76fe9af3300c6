/*
 * Ties a collider's presence in the physics world to its component life: enabling adds it,
 * disabling or destroying removes it, and each of these does nothing while no world is current.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

FieldTable Collider::BaseFields() { return FieldTable().Add("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object, so a live body there wins over one on a parent.
  for (const Transform* t = &transform(); t; t = t->Parent())
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
      if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace engine
