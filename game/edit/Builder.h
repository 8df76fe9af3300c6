#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "blocks/BlockSetHolder.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "world/BlockDirection.h"
#include "world/Vector3i.h"

namespace blocks {
class Block;
}
namespace engine {
class Camera;
}
namespace player {
class CharacterCollider;
}
namespace world {
class Map;
}

namespace game {

// Edits the world from the player object. Each frame, on the facade's keys: Left/Right Ctrl log
// the light of the cell in front of / at the targeted face, T removes the targeted block, R places
// the selected block in front of it (unless it would touch the body), and the marker is put on the
// targeted block. Every key casts its own ray, so later steps see the earlier edits.
class Builder : public engine::Component, public blocks::BlockSetHolder {
 public:
  static constexpr float kReach = 10.0f;

  // The marker's template; at start the builder replaces it with its own copy.
  engine::Ref<engine::GameObject> cursor;

  static engine::FieldTable Fields();

  void Start() override;
  void Update() override;

  // The block hit by the camera's ray within reach (inside), or the cell in front of the face the
  // ray entered through (not inside), as a scene cell; nothing without a hit.
  std::optional<world::Vector3i> GetCursor(bool inside) const;
  // The horizontal facing nearest to `dir`; ties go to z, and 0 counts as positive.
  static world::BlockDirection GetDirection(const glm::vec3& dir);

  // Empty until the inventory writes it; placing with none writes an empty cell.
  void SetSelectedBlock(const blocks::Block* block) { selectedBlock_ = block; }
  const blocks::Block* GetSelectedBlock() const { return selectedBlock_; }

  // The map's set; a reload keeps the selection's index (none when the fresh set lacks it).
  const blocks::BlockSet* HeldBlockSet() const override;
  void SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) override;

 private:
  void LogLight(const char* sunText, bool inside) const;
  void Remove();
  void Place();
  void UpdateMarker();

  engine::Ref<engine::Camera> camera_;
  engine::Ref<player::CharacterCollider> characterCollider_;
  engine::Ref<world::Map> map_;
  const blocks::Block* selectedBlock_ = nullptr;
};

}  // namespace game
