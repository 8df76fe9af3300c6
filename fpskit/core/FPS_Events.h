#pragma once
#include <glm/glm.hpp>

#include "fpskit/core/Event.h"
#include "fpskit/core/FPS_Root.h"

namespace fpskit {

class O_CharacterMotor;

// The kit's event hub: publishers and listeners meet only through these process-wide events
// (listeners add themselves with, e.g., FPS_Events::OnWeaponFire.Add<&Gun::Fired>(*this)).
// A publish without listeners does nothing; a listener that throws ends that publish quietly.
class FPS_Events : public FPS_Root {
 public:
  static inline Event<glm::vec3> OnInputMovementVector;  // stick: x sideways, z forward, each -1..1
  static inline Event<glm::vec3> OnInputRotationVector;  // x yaw change, y pitch change, degrees
  static inline Event<glm::vec3> OnAgentMovementVector;
  static inline Event<glm::vec3> OnAgentRotationVector;
  static inline Event<O_CharacterMotor*> OnChangeCharacterMotor;  // the motor now in charge
  static inline Event<> OnWeaponFire;
  static inline Event<int> OnChangePlayerHealth;  // the health after the change
  static inline Event<float> OnInputSpeed;        // length of the last movement input
  static inline Event<float> OnAgentSpeed;        // length of the last agent movement

  // Also publishes the vector's length on OnInputSpeed, unless a movement listener threw or
  // there was none.
  static void InputMovementVector(glm::vec3 movement);
  static void InputRotationVector(glm::vec3 rotation);
  // Also publishes the vector's length on OnAgentSpeed, as InputMovementVector does.
  static void AgentMovementVector(glm::vec3 movement);
  static void AgentRotationVector(glm::vec3 rotation);
  static void ChangeCharacterMotor(O_CharacterMotor* motor);
  static void WeaponFire();
  static void ChangePlayerHealth(int health);
  static void InputSpeed(glm::vec3 movement);
  static void AgentSpeed(glm::vec3 movement);
};

}  // namespace fpskit
