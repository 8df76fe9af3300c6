/*
 * Holds what the block shapes share: the link from an atlas index to the atlas itself, and the
 * texture lookups that go through it. Until Init has resolved the atlas, these lookups give a null
 * texture or an all-zero rectangle.
 */
#include "blocks/Block.h"

#include <algorithm>

#include "blocks/Atlas.h"
#include "blocks/BlockSet.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"

namespace blocks {

void Block::Init(const BlockSet& blockSet) {
  resolvedAtlas_ = blockSet.GetAtlas(atlas_);
  // The atlas's flag replaces one set on the block; without an atlas the block keeps its own.
  if (resolvedAtlas_) alpha_ = resolvedAtlas_->IsAlpha();
}

void Block::SetLight(int light) { light_ = std::clamp(light, 0, kMaxLight); }

std::shared_ptr<engine::Texture> Block::GetTexture() const {
  return resolvedAtlas_ ? resolvedAtlas_->GetTexture() : nullptr;
}

engine::Rect Block::ToRect(int pos) const { return resolvedAtlas_ ? resolvedAtlas_->ToRect(pos) : engine::Rect{}; }

// Tile 0 of a 16 x 16 atlas gives (0.0625, 0), (0.0625, 0.0625), (0, 0.0625), (0, 0).
TexCoords Block::ToTexCoords(int pos) const {
  const engine::Rect r = ToRect(pos);
  return {glm::vec2(r.xMax(), r.y), glm::vec2(r.xMax(), r.yMax()), glm::vec2(r.x, r.yMax()), glm::vec2(r.x, r.y)};
}

bool Block::DrawPreview(const engine::Rect& position) const {
  if (const auto texture = GetTexture())
    engine::Gui::DrawTextureWithTexCoords(position, texture.get(), GetPreviewFace());
  const engine::GuiEvent& event = engine::GuiEvent::Current();
  // A press counts even when there was no texture to draw.
  return event.type == engine::GuiEventType::MouseDown && position.Contains(event.mousePosition);
}

engine::FieldTable Block::Fields() {
  return engine::FieldTable()
      .Add("name", &Block::name_)
      .Add("atlas", &Block::atlas_)
      .Add("light", &Block::light_)
      .AddOpaque("_atlas", "Atlas")
      .Add("alpha", &Block::alpha_);
}

}  // namespace blocks
