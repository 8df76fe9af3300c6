#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "blocks/BlockSetHolder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gui/Rect.h"

namespace blocks {
class Block;
class BlockSet;
}  // namespace blocks

namespace game {

class Builder;

// A window in the screen's centre with every block of the set as a scrolling grid of preview
// tiles; the tile clicked becomes the builder's selection, and the tile the pointer rests on shows
// its block's name. E (through the touch-controls facade) opens and closes it while playing;
// pausing closes it. The game keeps running while it is open; on a phone its touches go to the
// window, not to the on-screen stick and look area.
class InventoryGUI : public engine::Component, public blocks::BlockSetHolder {
 public:
  static constexpr int kColumns = 8;

  std::shared_ptr<blocks::BlockSet> blockSet;  // the scene map's set, taken at start
  engine::Ref<Builder> builder;                // the scene's builder, found at start
  bool show = false;
  glm::vec2 scrollPosition{0.0f};          // kept while the window is closed
  const blocks::Block* pointed = nullptr;  // the block named under the pointer; null when none or closed

  void Start() override;
  void Update() override;
  void OnGUI() override;

  const blocks::BlockSet* HeldBlockSet() const override { return blockSet.get(); }
  void SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) override;

  // The window: half the screen's width (at least room for cells of kMinCell) and 0.6 of its
  // height, centred in the larger part of the screen that the on-screen buttons (`buttons`, GUI
  // pixels x, y, width, height; empty when there are none) leave free, left of them or above them.
  static engine::Rect WindowRect(glm::vec2 screen, glm::vec4 buttons);
  static constexpr float kMinCell = 44.0f;

  // The window's contents: the grid, whose result goes to the builder.
  void DoInventoryWindow(int windowID);
  // The grid of kColumns tiles a row, cell k showing block k; returns the selection afterwards. The
  // block whose tile the pointer rests on has its name drawn over the tile's foot and goes to `pointed`.
  static const blocks::Block* DrawInventory(const blocks::BlockSet* blockSet, glm::vec2& scrollPosition,
                                            const blocks::Block* selected, const blocks::Block** pointed = nullptr);
  // One square tile (highlighted when selected); true when a block's tile was pressed. An empty
  // cell (no block) takes its room and draws nothing.
  static bool DrawBlock(const blocks::Block* block, bool selected);

 private:
  struct Tile {
    engine::Rect square;
    bool pressed;
  };
  static Tile DrawTile(const blocks::Block* block, bool selected);
};

}  // namespace game
