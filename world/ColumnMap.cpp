/*
 * Searches the square around a centre for the nearest unclaimed chunk column, keeping the best
 * squared distance so far; a negative rad gives no result.
 */
#include "world/ColumnMap.h"

namespace world {

std::optional<Vector3i> ColumnMap::GetClosestEmptyColumn(int32_t cx, int32_t cz, int32_t rad) {
  const Vector3i centre(cx, 0, cz);
  const int32_t radSquared = WrappingMul(rad, rad);
  std::optional<Vector3i> result;
  int32_t resultDistance = 0;
  for (int32_t z = cz - rad; z <= cz + rad; ++z)
    for (int32_t x = cx - rad; x <= cx + rad; ++x) {
      const Vector3i column(x, 0, z);
      const int32_t d = Vector3i::DistanceSquared(centre, column);
      // Distance is tested first, so the square's corners get no record: at rad 2, offset (2, 2)
      // has 8 > 4.
      if (d > radSquared || IsBuilt(x, z)) continue;
      if (!result || d < resultDistance) {
        result = column;
        resultDistance = d;
      }
    }
  return result;
}

}  // namespace world
