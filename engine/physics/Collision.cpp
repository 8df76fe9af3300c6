/*
 * Answers the object, transform and body questions of the contact and hit structs by forwarding to
 * their collider. The collider pointer must therefore be set and still alive at the call, and the
 * body is looked up afresh, so it can differ from the one at the time of the hit.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Rigidbody* Collision::rigidbody() const { return collider->attachedRigidbody(); }

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }
GameObject& ControllerColliderHit::gameObject() const { return collider->gameObject(); }
Transform& ControllerColliderHit::transform() const { return collider->transform(); }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace engine
