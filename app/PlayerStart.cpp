/*
 * Moves the player of the loaded scene to a cell of the world, so it needs a scene whose map and
 * player already exist.
 */
#include "app/PlayerStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "player/CharacterCollider.h"
#include "world/Map.h"

namespace app {

bool PlacePlayer(const glm::ivec3& feet) {
  engine::Engine& engine = engine::Engine::Instance();
  world::Map* map = engine.FindObjectOfType<world::Map>();
  player::CharacterCollider* body = engine.FindObjectOfType<player::CharacterCollider>();
  if (!map || !body) {
    engine::Log::Error(engine::Cat("--player: the scene \"", engine.ActiveScene().Name(), "\" has no ",
                                   map ? "player" : "block world"));
    return false;
  }
  const world::Vector3i cell(feet.x, feet.y, feet.z);
  const world::Vector3i chunk = world::Chunk::ToChunkPosition(cell);
  // The origin moves before ToScene is asked, since scene positions are relative to it. It shifts
  // in x and z only, so heights are the same in the scene and in the world.
  map->MoveOrigin(world::Chunk::ToWorldPosition({chunk.x, 0, chunk.z}, world::Vector3i::zero));
  body->SetPosition(map->ToScene(cell));
  return true;
}

}  // namespace app
