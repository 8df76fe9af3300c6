#pragma once
#include <cstdint>
#include <vector>

#include "world/Vector3i.h"

namespace world {

class Map;

// Keeps sunlight correct after a single block edit: moves the column's sun height, then darkens and
// spreads the light that flows sideways and down from sunlit cells, with the losses of block light.
// Main thread only: the class-level work lists make it non-reentrant.
class SunLightComputer {
 public:
  static constexpr uint8_t MIN_LIGHT = 1;
  static constexpr uint8_t MAX_LIGHT = 15;
  static constexpr uint8_t STEP_LIGHT = 1;

  // Sun height of column (x, z) = highest block + 1 (1 for a column without blocks).
  static void ComputeRayAtPosition(Map& map, int32_t x, int32_t z);

  // Spreads from the light levels of the cells of list; list grows while it runs.
  static void Scatter(Map& map, std::vector<Vector3i>& list);

  static void RemoveLight(Map& map, const Vector3i& pos);
  static void RemoveLight(Map& map, std::vector<Vector3i>& list);

  // Pulls light from the six neighbours into pos and spreads on from pos.
  static void UpdateLight(Map& map, const Vector3i& pos);

  // Brings sunlight up to date after the cell at pos changed (its new block is already stored).
  static void RecomputeLightAtPosition(Map& map, const Vector3i& pos);

 private:
  static std::vector<Vector3i> list_;
  static std::vector<Vector3i> relight_;
};

}  // namespace world
