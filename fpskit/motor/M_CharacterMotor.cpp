/*
 * Ties the shared motor to a scene object: Awake fills the references it works with, and its
 * messages leave through the object.
 */
#include "fpskit/motor/M_CharacterMotor.h"

namespace fpskit {

void M_CharacterMotor::Awake() {
  tr = &transform();
  controller = GetComponent<engine::CharacterController>();
}

void M_CharacterMotor::SendMotorMessage(std::string_view name, engine::Receiver receiver) {
  gameObject().SendMessage(name, {}, receiver);
}

}  // namespace fpskit
