#include "app/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gfx/GfxRegistration.h"
#include "game/menu/MainMenu.h"

namespace app {

void RegisterComponents() {
  engine::RegisterGfxComponents();
  engine::ComponentTypes::Register<game::MainMenu>("MainMenu");
}

}  // namespace app
