#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "blocks/BlockSet.h"
#include "blocks/BlockSetHolder.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gui/Rect.h"

namespace game {

// The block-set viewer's right column: the shown set's blocks with preview tile and name. The
// chosen block's stand-alone mesh becomes its object's mesh, drawn with its atlas's texture and
// lit from one side; a set without blocks shows a short message in the middle instead. A set read
// again from its file replaces the shown one, in the chooser's list too, and rebuilds the preview.
class BlockSetViewer : public engine::Component, public blocks::BlockSetHolder {
 public:
  static constexpr const char* kNoBlocks = "No blocks to show";
  static constexpr const char* kPreviewShader = "BlockPreview";
  // A block's largest extent seen from any side (a unit cube's diagonal, with a little room),
  // and the shares of the free width and of the height it may take.
  static constexpr float kPreviewExtent = 1.8f, kWidthShare = 0.75f, kHeightShare = 0.5f;

  std::shared_ptr<blocks::BlockSet> blockSet;
  int32_t index = 0;
  glm::vec2 scrollPosition{0.0f};

  static engine::FieldTable Fields();

  // Shows `set` (null: none), keeping the block index, clamped to the set's blocks.
  void SetBlockSet(std::shared_ptr<blocks::BlockSet> set);
  // Makes `block`'s preview the object's mesh; null leaves the object without a mesh.
  void BuildBlock(const blocks::Block* block);
  // True when the shown set holds at least one block.
  bool HasBlocks() const;

  void Update() override;
  void OnGUI() override;
  const blocks::BlockSet* HeldBlockSet() const override { return blockSet.get(); }
  void SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) override;

  // The scale (at most 1) that keeps a block, `distance` in front of a camera of that vertical
  // field of view, inside the room the side columns (`sideWidth` each) leave on `screen`.
  static float PreviewScale(glm::vec2 screen, float sideWidth, float fieldOfView, float distance);

  // The blocks in a box-styled area at `position`; empty entries take no row. Returns the index
  // (in `list`) of the row clicked, else `selected`.
  static int32_t DrawList(const engine::Rect& position, int32_t selected, const blocks::BlockSet::BlockList& list,
                          glm::vec2& scrollPosition);
  // One row: preview tile and name, highlighted when selected; true for a left-button press inside it.
  static bool DrawItem(const blocks::Block& block, bool selected);

 private:
  void DrawCaption() const;
};

}  // namespace game
