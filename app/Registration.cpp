/*
 * Runs the modules' registration functions one after another, gfx first and game last; this has to
 * happen before a scene that names their types is loaded.
 */
#include "app/Registration.h"

#include "blocks/BlocksRegistration.h"
#include "engine/gfx/GfxRegistration.h"
#include "game/GameRegistration.h"
#include "player/PlayerRegistration.h"
#include "render/RenderRegistration.h"
#include "world/WorldRegistration.h"

namespace app {

void RegisterComponents() {
  engine::RegisterGfxComponents();
  blocks::RegisterBlocks();
  world::RegisterWorldComponents();
  render::RegisterRenderComponents();
  player::RegisterPlayerComponents();
  game::RegisterGameComponents();
}

}  // namespace app
