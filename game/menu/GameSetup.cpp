/*
 * Passes the statically stored block set to the sibling Map after a scene load, logging a warning
 * if there is no Map.
 */
#include "game/menu/GameSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/Map.h"

namespace game {

void GameSetup::OnSceneLoaded(int) {
  if (!blockSet) return;
  if (world::Map* map = GetComponent<world::Map>())
    map->SetBlockSet(blockSet);
  else
    engine::Log::Warning(engine::Cat("GameSetup on '", gameObject().Name(), "': no Map on the same object"));
}

}  // namespace game
