#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"
#include "fpskit/core/Event.h"

namespace fpskit {

// The generic design's gun, addressed directly by an agent's controls. The base raises
// OnFireWeapon, OnInputVectorMove and OnInputVectorRot from the matching operations and does
// nothing else; the other events are for subclasses.
class M_GenericGun : public engine::Component {
 public:
  Event<> OnFireWeapon;
  Event<glm::vec3> OnInputVectorMove;
  Event<glm::vec3> OnInputVectorRot;
  Event<glm::vec3> OnMovementVector;
  Event<float> OnMovementSpeed;
  Event<glm::vec3> OnImpact;
  Event<const std::string&> OnStringEvent;
  Event<const std::function<void()>&> OnSwitchOutWeapon;

  M_GenericGun() = default;
  // A copy has no subscribers.
  M_GenericGun(const M_GenericGun& other) : engine::Component(other) {}

  virtual void FireWeapon() {}
  virtual void EventFireWeapon() { OnFireWeapon.Publish(); }
  virtual void InputVectorMove(glm::vec3 inputVector) { OnInputVectorMove.Publish(inputVector); }
  virtual void InputVectorRot(glm::vec3 inputVector) { OnInputVectorRot.Publish(inputVector); }
  virtual void MovementVector(glm::vec3 /*movement*/) {}
  virtual void MovementSpeed(float /*speed*/) {}
  virtual void Impact(glm::vec3 /*impact*/) {}
  virtual void StringEvent(const std::string& /*namedEvent*/) {}
  virtual void DisableWeapon() {}
  virtual void EnableWeapon() {}
  // `del` is run once the gun is out of the way.
  virtual void SwitchOutWeapon(std::function<void()> /*del*/) {}
  virtual void SwitchInWeapon() {}
};

}  // namespace fpskit
