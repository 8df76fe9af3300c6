#pragma once
#include <string>
#include <vector>

#include "world/Vector2i.h"
#include "world/Vector3i.h"

namespace world {

class ColumnMap;
class Map;

// Whether the light a map holds is the light its blocks get from scratch: world streaming's sun heights and
// spread sunlight for every chunk column, then every emitter's light. Columns are given as chunk columns
// (x, z), inclusive ranges; the check copies one chunk column more on each side, so that any light reaching
// the compared cells comes from copied blocks.
class LightConsistencyCheck {
 public:
  struct Difference {
    Vector3i pos;
    bool sunlight;
    int stored;
    int scratch;
  };

  static void LightFromScratch(Map& map, const Vector2i& minColumn, const Vector2i& maxColumn);
  // The same for a map whose light fields are empty, with sunlight spreading only from the claimed columns.
  static void LightFromScratch(Map& map, ColumnMap& claimed, const Vector2i& minColumn, const Vector2i& maxColumn);
  // The cells of the columns, at every chunk height the map holds, whose sunlight or block light differs.
  static std::vector<Difference> Compare(const Map& map, const Vector2i& minColumn, const Vector2i& maxColumn);
  // The first `limit` differences, one a line.
  static std::string Describe(const std::vector<Difference>& differences, size_t limit = 12);
};

}  // namespace world
