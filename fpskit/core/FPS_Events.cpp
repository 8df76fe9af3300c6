/*
 * Forwards each call to its event; the two movement calls also chain into a speed publish.
 */
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

// The speed follows only after every movement listener has run without throwing. An input of (0.6,
// 0, 0.8) then publishes a speed of 1.
void FPS_Events::InputMovementVector(glm::vec3 movement) {
  if (OnInputMovementVector.Publish(movement)) InputSpeed(movement);
}

void FPS_Events::InputRotationVector(glm::vec3 rotation) { OnInputRotationVector.Publish(rotation); }

void FPS_Events::AgentMovementVector(glm::vec3 movement) {
  if (OnAgentMovementVector.Publish(movement)) AgentSpeed(movement);
}

void FPS_Events::AgentRotationVector(glm::vec3 rotation) { OnAgentRotationVector.Publish(rotation); }

void FPS_Events::ChangeCharacterMotor(O_CharacterMotor* motor) { OnChangeCharacterMotor.Publish(motor); }

void FPS_Events::WeaponFire() { OnWeaponFire.Publish(); }

void FPS_Events::ChangePlayerHealth(int health) { OnChangePlayerHealth.Publish(health); }

// Can be called by itself, and then publishes a speed without any movement.
void FPS_Events::InputSpeed(glm::vec3 movement) { OnInputSpeed.Publish(glm::length(movement)); }

void FPS_Events::AgentSpeed(glm::vec3 movement) { OnAgentSpeed.Publish(glm::length(movement)); }

}  // namespace fpskit
