#include "world/WorldRegistration.h"

#include "blocks/BlockSet.h"
#include "engine/core/TypeRegistry.h"
#include "world/Map.h"

namespace world {

void RegisterWorldComponents() { engine::ComponentTypes::Register<world::Map>("Map"); }

}  // namespace world
