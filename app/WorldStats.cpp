/*
 * Collects the figures of the active scene into one JSON object at the moment of the call.
 * WorldStats first looks for a map; without one it falls back on KitStats. With one it counts the
 * chunks and the renderers drawn in the given frame, hashes every cell, adds the generator's and
 * the player's figures where those exist, and looks up the probed cells.
 */
#include "app/WorldStats.h"

#include <cstdio>

#include "blocks/Block.h"
#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/gfx/MeshRenderer.h"
#include "fpskit/FpsKitRegistration.h"
#include "player/CharacterCollider.h"
#include "player/CharacterInputController.h"
#include "render/ChunkRenderer.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace app {
namespace {

const char* FacingName(world::BlockDirection d) {
  switch (d) {
    case world::BlockDirection::Z_PLUS: return "Z_PLUS";
    case world::BlockDirection::X_PLUS: return "X_PLUS";
    case world::BlockDirection::Z_MINUS: return "Z_MINUS";
    case world::BlockDirection::X_MINUS: return "X_MINUS";
  }
  // Reached by a value not named above. With no default case, a compiler that warns about
  // unhandled enumerators can point out a new one.
  return "?";
}

// FNV-1a over every chunk's position and cells (block index in the set, facing), chunks in (x, y, z) order.
std::string Checksum(const world::Map& map) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](int64_t value) {
    // Eight bytes, lowest first, whatever the byte order of the machine, so that the same world
    // gives the same hash everywhere. Negative values are sign-extended: -1 goes in as eight 0xff
    // bytes.
    for (int b = 0; b < 8; ++b) {
      hash ^= static_cast<uint64_t>(value >> (8 * b)) & 0xff;
      hash *= 1099511628211ull;
    }
  };
  const auto& chunks = map.GetChunks();
  // The hash depends on the order of its input, so the positions are sorted; otherwise equal
  // worlds whose chunks arrived in a different order could differ.
  for (const world::Vector3i& pos : chunks.SortedPositions()) {
    const world::Chunk* chunk = chunks.SafeGet(pos);
    mix(pos.x), mix(pos.y), mix(pos.z);
    // The nesting of these loops is part of the checksum: swapping two of them changes the result
    // for an unchanged world.
    for (int32_t lx = 0; lx < world::Chunk::SIZE_X; ++lx)
      for (int32_t ly = 0; ly < world::Chunk::SIZE_Y; ++ly)
        for (int32_t lz = 0; lz < world::Chunk::SIZE_Z; ++lz) {
          const world::BlockPalette::Cell cell = chunk->GetCell(lx, ly, lz);
          mix(world::BlockPalette::IndexOf(cell) - 1);
          mix(static_cast<int>(chunk->GetPalette().Decode(cell).direction));
        }
  }
  // Sixteen hex digits and the terminator; the zero padding keeps the length constant.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

nlohmann::json Probe(const world::Map& map, const glm::ivec3& p) {
  const world::Vector3i cell(p.x, p.y, p.z);
  // A cell without a block reports null as its block, but still its facing and light.
  const world::BlockData data = map.GetBlock(cell);
  return {{"pos", {p.x, p.y, p.z}},
          {"block", data.block ? nlohmann::json(data.block->GetName()) : nlohmann::json(nullptr)},
          {"facing", FacingName(data.direction)},
          {"light", map.GetLightmap().GetLight(cell)},
          {"sun", map.GetSunLightmap().GetLight(cell)}};
}

// The kit's character and targets, where a kit scene holds them.
nlohmann::json KitStats() {
  nlohmann::json stats = nlohmann::json::object();
  if (const auto player = fpskit::KitPlayer()) {
    const glm::vec3 p = player->position;
    stats["player"] = {{"position", {p.x, p.y, p.z}}, {"grounded", player->grounded}, {"in_water", player->inWater}};
    if (const auto& w = player->weapon)
      stats["player"]["weapon"] = {{"name", w->name}, {"magazine", w->magazine}, {"reserve", w->reserve}};
  }
  const std::vector<fpskit::KitTargetState> targets = fpskit::KitTargets();
  if (!targets.empty()) {
    // `taken` refers to the object inside `stats`, so the loop fills the report in place. Targets
    // that share a name share a key, and the last one's damage stays.
    nlohmann::json& taken = stats["targets"] = nlohmann::json::object();
    for (const fpskit::KitTargetState& target : targets) taken[target.name] = target.damageTaken;
  }
  return stats;
}

}  // namespace

// Chunk renderers the last frame drew.
int ChunksDrawn(const std::vector<render::ChunkRenderer*>& renderers, unsigned frame) {
  // A chunk renderer whose object has no MeshRenderer counts as not drawn.
  int drawn = 0;
  for (const render::ChunkRenderer* renderer : renderers)
    if (const auto* meshRenderer = renderer->GetComponent<engine::MeshRenderer>())
      drawn += meshRenderer->WasDrawn(frame);
  return drawn;
}

nlohmann::json WorldStats(const std::vector<glm::ivec3>& probes, const engine::RenderStats& lastFrame) {
  const world::Map* map = engine::Engine::Instance().FindObjectOfType<world::Map>();
  if (!map) {
    // --probe has no effect in such a scene, as there are no cells to look up.
    nlohmann::json stats = KitStats();
    stats["draw_calls"] = lastFrame.drawCalls;
    return stats;
  }
  const engine::Engine& engine = engine::Engine::Instance();
  const std::vector<render::ChunkRenderer*> renderers = engine.FindObjectsOfType<render::ChunkRenderer>();
  nlohmann::json stats = {{"chunks", map->GetChunks().GetCount()},
                          {"chunk_renderers", renderers.size()},
                          {"chunks_drawn", ChunksDrawn(renderers, lastFrame.frame)},
                          {"draw_calls", lastFrame.drawCalls},
                          {"world_checksum", Checksum(*map)}};
  if (const auto* generator = engine.FindObjectOfType<world::WorldGenerator>())
    stats["columns_built"] = generator->GetColumnsBuilt();
  if (const auto* body = engine.FindObjectOfType<player::CharacterCollider>()) {
    // The sum is made in doubles because the origin can lie far out: just below 2^30 neighbouring
    // floats are 64 apart, which would swallow the player's place within the chunk. Y gets nothing
    // added, since the origin moves only in x and z.
    const glm::dvec3 p = glm::dvec3(body->GetPosition()) + glm::dvec3(map->GetOrigin().x, 0, map->GetOrigin().z);
    // May be null, in which case in_water is reported as false.
    const auto* controller = engine.FindObjectOfType<player::CharacterInputController>();
    stats["player"] = {{"position", {p.x, p.y, p.z}},  // in the world, the scene's origin added
                       {"grounded", body->IsGrounded()},
                       {"in_water", controller && controller->IsInWater()}};
  }
  // An array even when no cell was asked for, so the key exists for every scene with a map; the
  // entries keep the order of the flags.
  nlohmann::json probed = nlohmann::json::array();
  for (const glm::ivec3& p : probes) probed.push_back(Probe(*map, p));
  stats["probes"] = probed;
  return stats;
}

}  // namespace app
