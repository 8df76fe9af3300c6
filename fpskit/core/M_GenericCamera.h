#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace fpskit {

// The camera behaviour of a character (head bob, recoil, shake) that agents and guns talk to; a
// character has at most one in its hierarchy, and callers skip their calls when it has none.
class M_GenericCamera : public engine::Component {
 public:
  virtual engine::Camera* CamToChild() const = 0;
  virtual void SetCamToChild(engine::Camera* camera) = 0;
  virtual void FireWeapon() = 0;
  virtual void InputVectorMove(const glm::vec3& inputVector) = 0;
  virtual void InputVectorRot(const glm::vec3& inputVector) = 0;
  virtual void MovementVector(const glm::vec3& movement) = 0;
  virtual void MovementSpeed(float speed) = 0;
  virtual void Impact(const glm::vec3& impact) = 0;
  virtual void StringEvent(const std::string& namedEvent) = 0;
  virtual void DisableCamera() = 0;
  virtual void EnableCamera(engine::Camera* camToSet) = 0;
};

}  // namespace fpskit
