#pragma once

namespace engine {

// Registers the colliders, Rigidbody and WheelCollider for scene files and copies.
void RegisterPhysicsComponents();

}  // namespace engine
