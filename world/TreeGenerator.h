#pragma once
#include <cstdint>

#include "world/Vector3i.h"

namespace blocks {
class Block;
}

namespace world {

class Map;

// Plants one tree: a trunk eight blocks tall and a flattened ellipsoid of leaves (radius 6 across, 3 up)
// centred two blocks below the trunk's top, grown only through empty cells from its centre.
class TreeGenerator {
 public:
  static constexpr int32_t kTrunkHeight = 8;
  static constexpr int32_t kCrownCentre = 6;    // above the trunk's first cell
  static constexpr int64_t kCrownRadius2 = 36;  // of the offset with its y doubled
  static constexpr float kChance = 0.2f;

  // The first blocks named "Wood" and "Leaves" in the map's block set.
  explicit TreeGenerator(Map& map);
  TreeGenerator(Map& map, const blocks::Block* wood, const blocks::Block* leaves);

  // (x, y, z) is the first empty cell above the ground: on a block named "Dirt", a tree with chance kChance.
  void Generate(int32_t x, int32_t y, int32_t z) const;
  // The trunk starts at (x, y, z) and overwrites whatever it meets.
  void GenerateTree(int32_t x, int32_t y, int32_t z) const;
  // Fills every empty cell of the crown around center that empty cells connect to pos; none when pos is
  // occupied or below the floor, which blocks the crown as any block does.
  void GenerateLeaves(const Vector3i& center, const Vector3i& pos) const;

  const blocks::Block* GetWood() const { return wood_; }
  const blocks::Block* GetLeaves() const { return leaves_; }

 private:
  Map* map_;
  const blocks::Block* wood_;
  const blocks::Block* leaves_;
};

}  // namespace world
