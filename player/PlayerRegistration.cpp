/*
 * Ties the player's component classes to the text names that scene files use. A class can be
 * renamed freely while its string stays; changing a string breaks the link to scenes that contain
 * it.
 */
#include "player/PlayerRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "player/CharacterCollider.h"
#include "player/CharacterInputController.h"
#include "player/CharacterMotor.h"
#include "player/CharacterMotorSwimming.h"
#include "player/MouseLook.h"

namespace player {

void RegisterPlayerComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<CharacterCollider>("CharacterCollider");
  ComponentTypes::Register<CharacterMotor>("CharacterMotor");
  ComponentTypes::Register<CharacterMotorSwimming>("CharacterMotorSwimming");
  ComponentTypes::Register<CharacterInputController>("CharacterInputController");
  ComponentTypes::Register<MouseLook>("MouseLook");
}

}  // namespace player
