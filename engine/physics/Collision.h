#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two colliders, as seen by one of them: `collider` is the other one.
struct Collision {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};            // out of the other collider, toward this one
  glm::vec3 relativeVelocity{0.0f};  // this side's velocity at the point minus the other's
  GameObject& gameObject() const;
  Rigidbody* rigidbody() const;
};

}  // namespace engine
