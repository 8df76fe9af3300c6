/*
 * Ties each component class to the name it is looked up by, so the strings must match their users.
 */
#include "world/WorldRegistration.h"

#include "blocks/BlockSet.h"
#include "engine/core/TypeRegistry.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace world {

void RegisterWorldComponents() {
  engine::ComponentTypes::Register<Map>("Map");
  engine::ComponentTypes::Register<WorldGenerator>("WorldGenerator");
}

}  // namespace world
