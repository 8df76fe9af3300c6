#pragma once
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Rect.h"
#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace world {
class Map;
}

namespace blocks {

class Atlas;
class BlockSet;

// The four texture coordinates of one tile: bottom-right, top-right, top-left, bottom-left.
using TexCoords = std::array<glm::vec2, 4>;

// A kind of cell: its name, atlas, emitted light, see-through flag and shape. Blocks belong to
// their block set; cells only refer to them and they are read-only once the set has loaded.
class Block : public engine::Object {
 public:
  static constexpr int kMaxLight = 15;

  // Resolves the atlas and takes its alpha flag; shapes extend it to precompute their quads.
  virtual void Init(const BlockSet& blockSet);
  // The atlas rectangle of the tile shown in menus.
  virtual engine::Rect GetPreviewFace() const = 0;
  // Appends the visible geometry of one chunk cell (or only its colours when onlyLight).
  virtual void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                     render::MeshBuilder& mesh, bool onlyLight) const = 0;
  // A stand-alone preview mesh of the block.
  virtual render::MeshBuilder Build() const = 0;
  // The shape's tile fields with their tile indices, for checks against the atlas.
  struct Tile {
    std::string_view field;
    int32_t index;
  };
  virtual std::vector<Tile> GetTiles() const = 0;
  virtual bool IsSolid() const = 0;
  // True for liquids, which the world tells apart from every other block.
  virtual bool IsFluid() const { return false; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t GetAtlasID() const { return atlas_; }
  void SetAtlasID(int32_t atlas) { atlas_ = atlas; }
  void SetLight(int light);
  // The low 8 bits of the light value.
  uint8_t GetLight() const { return static_cast<uint8_t>(light_); }
  // The light value as stored, which the import may have set outside 0..15.
  int32_t GetLightValue() const { return light_; }
  bool IsAlpha() const { return alpha_; }
  void SetAlpha(bool alpha) { alpha_ = alpha; }
  // The block's index in the last set it was put in, which world cells store; -1 before.
  int32_t GetIndex() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }

  const std::shared_ptr<Atlas>& GetAtlas() const { return resolvedAtlas_; }
  // The resolved atlas's texture; null without an atlas or material.
  std::shared_ptr<engine::Texture> GetTexture() const;
  // The atlas rectangle of a tile; all zero without an atlas.
  engine::Rect ToRect(int pos) const;
  TexCoords ToTexCoords(int pos) const;
  // Draws the preview tile over `position` and reports a mouse press inside it.
  bool DrawPreview(const engine::Rect& position) const;

  static engine::FieldTable Fields();

 private:
  std::string name_;
  int32_t atlas_ = 0;
  int32_t light_ = 0;
  int32_t index_ = -1;
  std::shared_ptr<Atlas> resolvedAtlas_;
  bool alpha_ = false;
};

}  // namespace blocks
