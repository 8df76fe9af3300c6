#pragma once
#include <glm/glm.hpp>

namespace engine {

class CharacterController;
class Collider;

// A collider that a character controller touched while moving.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 moveDirection{0.0f};
  float moveLength = 0.0f;
};

}  // namespace engine
