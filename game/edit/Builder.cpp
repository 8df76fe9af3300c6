/*
 * Turns key presses into edits of the block map, aimed by the camera. Start looks up the camera,
 * body collider and map, and Update then handles the keys and moves the marker. GetCursor is the
 * shared aiming step: it casts a ray and answers with a scene cell, which the other methods pass
 * through the map's ToWorld before reading or writing the map. It gives nothing without a map or
 * camera, so callers that got a cell can use map_ without testing it again.
 */
#include "game/edit/Builder.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Ray.h"
#include "engine/input/TouchControls.h"
#include "player/BlockCharacterCollision.h"
#include "player/CharacterCollider.h"
#include "player/MapRayIntersection.h"
#include "world/BlockData.h"
#include "world/Map.h"

namespace game {
namespace {
using engine::Key;
using engine::TouchControls;
using world::BlockDirection;

// Steps from the hit point into the block that was hit, or back into the cell in front of it.
constexpr float kFaceStep = 0.01f;
}  // namespace

engine::FieldTable Builder::Fields() { return engine::FieldTable().Add("cursor", &Builder::cursor); }

void Builder::Start() {
  const std::string& name = gameObject().Name();
  camera_ = gameObject().GetComponentInChildren<engine::Camera>();
  if (!camera_) engine::Log::Warning(engine::Cat("Builder on ", name, ": no camera on the object or its children"));
  characterCollider_ = GetComponent<player::CharacterCollider>();
  if (!characterCollider_)
    engine::Log::Warning(engine::Cat("Builder on ", name, ": no CharacterCollider on the object"));
  map_ = engine::Engine::Instance().FindObjectOfType<world::Map>();
  if (!map_) engine::Log::Warning(engine::Cat("Builder on ", name, ": the scene has no Map"));
  // From here on cursor is the live marker, so showing and moving it leaves the template alone.
  if (cursor)
    cursor = &engine::Instantiate(*cursor);
  else
    engine::Log::Warning(engine::Cat("Builder on ", name, ": field cursor names no template; no marker"));
}

void Builder::Update() {
  if (TouchControls::GetKeyDown(Key::LeftCtrl)) LogLight("Sun  ", false);
  if (TouchControls::GetKeyDown(Key::RightCtrl)) LogLight("Sun ", true);
  if (TouchControls::GetKeyDown(Key::T)) Remove();
  if (TouchControls::GetKeyDown(Key::R)) Place();
  // Runs after the edits, so the marker already fits the changed map in the same frame.
  UpdateMarker();
}

std::optional<world::Vector3i> Builder::GetCursor(bool inside) const {
  if (!map_ || !camera_) return std::nullopt;
  const engine::Transform& eye = camera_->transform();
  const engine::Ray ray{eye.Position(), eye.Forward()};
  const std::optional<glm::vec3> hit = player::MapRayIntersection::Intersection(*map_, ray, kReach);
  if (!hit) return std::nullopt;
  // The hit lies on the border between two cells, so the point is pushed off it along the ray. For
  // a ray along +x that hits at x = 2.5, inside tests 2.51 and the other case 2.49.
  return player::MapRayIntersection::CellAt(*hit + ray.direction * (inside ? kFaceStep : -kFaceStep));
}

const blocks::BlockSet* Builder::HeldBlockSet() const { return map_ ? map_->GetBlockSet().get() : nullptr; }

void Builder::SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) {
  const blocks::BlockSet::BlockList& blocks = old.GetBlocks();
  // The selection points into the old set, so it is turned into an index there and looked up again
  // in the fresh one. With nothing selected, no block matches and the selection stays empty.
  const auto held =
      std::find_if(blocks.begin(), blocks.end(), [this](const auto& b) { return b.get() == selectedBlock_; });
  selectedBlock_ = held == blocks.end() ? nullptr : fresh->GetBlock(static_cast<int>(held - blocks.begin()));
}

BlockDirection Builder::GetDirection(const glm::vec3& dir) {
  // The height part is ignored: (0.6, 0.5, -0.8) has the larger share on z and a negative sign, so
  // it gives Z_MINUS.
  if (std::abs(dir.z) >= std::abs(dir.x)) return dir.z >= 0.0f ? BlockDirection::Z_PLUS : BlockDirection::Z_MINUS;
  return dir.x >= 0.0f ? BlockDirection::X_PLUS : BlockDirection::X_MINUS;
}

void Builder::LogLight(const char* sunText, bool inside) const {
  const std::optional<world::Vector3i> c = GetCursor(inside);
  if (!c) return;
  const world::Vector3i cell = map_->ToWorld(*c);
  const int sun = map_->GetSunLightmap().GetLight(cell), light = map_->GetLightmap().GetLight(cell);
  engine::Log::Info(engine::Cat(sunText, sun, "  Light ", light));
}

void Builder::Remove() {
  if (const std::optional<world::Vector3i> c = GetCursor(true))
    map_->SetBlockAndRecompute(world::BlockData(), map_->ToWorld(*c));
}

void Builder::Place() {
  const std::optional<world::Vector3i> c = GetCursor(false);
  if (!c) return;
  // The contact test takes the scene cell because the body's position is in scene coordinates too;
  // only the write needs the map's own cell. Without a collider the test is skipped and the block
  // is placed.
  if (characterCollider_ && player::BlockCharacterCollision::GetContactBlockCharacter(
                                glm::vec3(*c), transform().Position(), *characterCollider_))
    return;
  // The block's front faces the player.
  map_->SetBlockAndRecompute(world::BlockData(selectedBlock_, GetDirection(-transform().Forward())), map_->ToWorld(*c));
}

void Builder::UpdateMarker() {
  if (!cursor) return;
  const std::optional<world::Vector3i> c = GetCursor(true);
  // The marker is hidden while nothing is in reach and comes back with the next hit.
  cursor->SetActive(c.has_value());
  if (c) cursor->transform().SetPosition(glm::vec3(*c));
}

}  // namespace game
