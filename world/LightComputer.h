#pragma once
#include <cstdint>
#include <vector>

#include "world/Vector3i.h"

namespace world {

class Map;

// Keeps the block-light field consistent after a cell changes: light spreads breadth-first from emitting
// blocks through see-through cells, losing LightComputerUtils::GetLightStep per step, and is taken away
// again when its source or path goes. Main thread only: the class-level work lists make it non-reentrant.
class LightComputer {
 public:
  static constexpr uint8_t MIN_LIGHT = 1;
  static constexpr uint8_t MAX_LIGHT = 15;
  static constexpr uint8_t STEP_LIGHT = 1;

  // Brings block light up to date after the cell at pos changed (its new block is already stored).
  static void RecomputeLightAtPosition(Map& map, const Vector3i& pos);

  // Seeds the emitters of list and spreads outward; list grows while it runs.
  static void Scatter(Map& map, const Vector3i& pos);
  static void Scatter(Map& map, std::vector<Vector3i>& list);

  // Darkens the light flowing out of the cells of list, then spreads light back in from the region's edge.
  static void RemoveLight(Map& map, const Vector3i& pos);
  static void RemoveLight(Map& map, std::vector<Vector3i>& list);

 private:
  static std::vector<Vector3i> list_;
  static std::vector<Vector3i> relight_;
};

}  // namespace world
