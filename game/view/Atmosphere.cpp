/*
 * Sets the camera's clear colour, far plane and draw distance, and the fog of the map's atlas
 * materials, each frame from the cell the eye is in. The materials are shared and overwritten, so
 * OwnHaze keeps the fog each had when first met, and every frame starts from those values instead
 * of the last result. Start takes the camera's own values in the same way. OnDisable writes all of
 * them back and empties the list, so a later run captures the materials afresh.
 */
#include "game/view/Atmosphere.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "blocks/Atlas.h"
#include "blocks/Block.h"
#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "player/MapRayIntersection.h"
#include "render/BuildUtils.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace game {
namespace {
Atmosphere::Haze FogOf(const engine::Material& material) {
  return {glm::vec3(material.GetVector("_FogColor")), material.GetFloat("_FogStart"), material.GetFloat("_FogEnd")};
}

void SetFog(engine::Material& material, const Atmosphere::Haze& haze) {
  material.SetVector("_FogColor", glm::vec4(haze.color, 1.0f));
  material.SetFloat("_FogStart", haze.start);
  material.SetFloat("_FogEnd", haze.end);
}

// How bright the water around the eye is: its cell's light by the chunk shader's rule for a surface in that
// light, and never below the deep water's glow.
float WaterLight(const world::Map& map, const world::Vector3i& cell, float ambient) {
  const glm::vec4 light = render::BuildUtils::GetBlockLight(map, cell);
  // The alpha part follows the ambient level and the red part does not, so the latter still lights
  // the water when the sun is low. With alpha 0.2, red 0 and ambient 0.8 the three are 0.16, 0 and
  // 0.4, and the glow wins.
  return std::max({light.a * ambient, std::pow(light.r, 1.5f), Atmosphere::kDeepWaterGlow * ambient});
}

// The mean colour of the block's preview tile; nothing without a texture.
std::optional<glm::vec3> TileColor(const blocks::Block& block) {
  const std::shared_ptr<engine::Texture> texture = block.GetTexture();
  if (!texture) return std::nullopt;
  const engine::Rect tile = block.GetPreviewFace();
  // Turns a fraction of the texture into a pixel index: 0.25 of 256 is 64. The upper limit is
  // `size` itself because the loops stop before their end index.
  const auto pixel = [](float at, int size) { return std::clamp(static_cast<int>(std::floor(at * size)), 0, size); };
  const int x0 = pixel(tile.x, texture->Width()), x1 = pixel(tile.xMax(), texture->Width());
  const int y0 = pixel(tile.y, texture->Height()), y1 = pixel(tile.yMax(), texture->Height());
  glm::vec3 sum(0.0f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += glm::vec3(texture->GetPixel(x, y).ToVec4());
  const int count = (x1 - x0) * (y1 - y0);
  // A tile that covers no whole pixel has no mean, and the division below would be by zero.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}
}  // namespace

void Atmosphere::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) return;
  sky_ = glm::vec3(camera_->clearColor);
  farClip_ = camera_->farClip;
}

void Atmosphere::LateUpdate() {
  engine::Camera* camera = camera_.Get();
  if (!camera) return;
  // Repeated while no map is held, so one that appears after Start is still picked up.
  if (!map_) map_ = engine::Engine::Instance().FindObjectOfType<world::Map>();
  const world::Map* map = map_.Get();
  if (!map || !map->GetBlockSet()) return;
  const float ambient = engine::Engine::Instance().ActiveScene().ambientLight.r;
  const world::Vector3i eye = map->ToWorld(player::MapRayIntersection::CellAt(transform().Position()));
  const world::BlockData cell = map->GetBlock(eye);
  const bool underWater = cell.IsFluid();
  // The cell's block is dereferenced only when the cell is fluid.
  const Haze water{underWater ? Tint(*cell.block) * WaterLight(*map, eye, ambient) : glm::vec3(0.0f), kWaterFogStart,
                   kWaterFogEnd};
  camera->clearColor = glm::vec4(underWater ? water.color : sky_ * ambient, 1.0f);
  const float reach = ViewScale();
  camera->farClip = farClip_ * reach;
  // Starts from 0 each frame and grows to the farthest fog end among the materials: ends of 100
  // and 150 give 150. It stays 0 when no material has fog.
  camera->drawDistance = 0.0f;
  for (const auto& atlas : map->GetBlockSet()->GetAtlases()) {
    if (!atlas || !atlas->GetMaterial() || !atlas->GetMaterial()->HasProperty("_FogColor")) continue;
    const std::shared_ptr<engine::Material>& material = atlas->GetMaterial();
    // This reference points into own_ and may dangle once another material is added, so it must be
    // used before the next OwnHaze call.
    const Haze& own = OwnHaze(material);
    // At twice the default view distance a haze from 40 to 80 becomes 80 to 160. Under water the
    // range stays fixed, whatever the view distance.
    const Haze haze = underWater ? water : Haze{own.color * ambient, own.start * reach, own.end * reach};
    SetFog(*material, haze);
    camera->drawDistance = std::max(camera->drawDistance, haze.end);  // past it the fog hides everything
  }
}

float Atmosphere::ViewScale() {
  // The casts keep the fraction, which integer division would drop.
  return static_cast<float>(world::WorldGenerator::viewDistance) /
         static_cast<float>(world::WorldGenerator::kDefaultViewDistance);
}

const blocks::BlockSet* Atmosphere::HeldBlockSet() const {
  const world::Map* map = map_.Get();
  return map ? map->GetBlockSet().get() : nullptr;
}

void Atmosphere::OnDisable() {
  for (const OwnFog& own : own_) SetFog(*own.material, own.haze);
  own_.clear();
  if (engine::Camera* camera = camera_.Get()) {
    camera->clearColor = glm::vec4(sky_, 1.0f);
    camera->farClip = farClip_;
    camera->drawDistance = 0.0f;
  }
}

const Atmosphere::Haze& Atmosphere::OwnHaze(const std::shared_ptr<engine::Material>& material) {
  // Matched by identity, so a material used by two atlases is captured once. A second capture
  // would take the fog already written this frame for the material's own.
  const auto known = std::find_if(own_.begin(), own_.end(), [&](const OwnFog& o) { return o.material == material; });
  if (known != own_.end()) return known->haze;
  own_.push_back({material, FogOf(*material)});
  return own_.back().haze;
}

glm::vec3 Atmosphere::Tint(const blocks::Block& liquid) {
  // Averaging a tile reads all its pixels, so the result is kept until a different block comes
  // along. A block without a usable tile takes the sky's colour.
  if (&liquid != tinted_) {
    tinted_ = &liquid;
    tint_ = TileColor(liquid).value_or(sky_);
  }
  return tint_;
}

}  // namespace game
