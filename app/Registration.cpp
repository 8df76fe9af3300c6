#include "app/Registration.h"

#include "blocks/BlocksRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/GfxRegistration.h"
#include "game/menu/MainMenu.h"
#include "world/WorldRegistration.h"

namespace app {

void RegisterComponents() {
  engine::RegisterGfxComponents();
  blocks::RegisterBlocks();
  world::RegisterWorldComponents();
  engine::ComponentTypes::Register<game::MainMenu>("MainMenu");
}

}  // namespace app
