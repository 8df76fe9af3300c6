/*
 * Registers the concrete physics components with ComponentTypes, each under a string equal to its
 * class name. The string stands apart from the C++ name, so renaming a class leaves its registered
 * name as it was. Collider has no entry because it is abstract.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentTypes::Register<BoxCollider>("BoxCollider");
  ComponentTypes::Register<SphereCollider>("SphereCollider");
  ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
  ComponentTypes::Register<MeshCollider>("MeshCollider");
  ComponentTypes::Register<CharacterController>("CharacterController");
  ComponentTypes::Register<Rigidbody>("Rigidbody");
  ComponentTypes::Register<WheelCollider>("WheelCollider");
}

}  // namespace engine
