#pragma once
#include <glm/glm.hpp>

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider that a character controller touched while moving.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 moveDirection{0.0f};   // of the sweep that touched it: up, across or down
  float moveLength = 0.0f;         // how far the controller had moved in this Move when it touched
  GameObject& gameObject() const;  // the touched collider's
  Transform& transform() const;
  Rigidbody* rigidbody() const;  // the touched collider's attached body, or null
};

}  // namespace engine
