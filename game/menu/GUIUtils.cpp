/*
 * Divides a rectangle into a grid of equal cells, returned as one flat list.
 */
#include "game/menu/GUIUtils.h"

namespace game {

std::vector<engine::Rect> GUIUtils::Separate(const engine::Rect& mainRect, int xCount, int yCount) {
  if (xCount <= 0 || yCount <= 0) return {};
  const float width = mainRect.width / static_cast<float>(xCount),
              height = mainRect.height / static_cast<float>(yCount);
  std::vector<engine::Rect> cells;
  cells.reserve(static_cast<size_t>(xCount) * static_cast<size_t>(yCount));
  // Rows are the outer loop, so cell (r, c) sits at index r * xCount + c: in a 4 x 2 cut of a 100
  // x 50 rectangle, index 6 is row 1, column 2, offset (50, 25).
  for (int r = 0; r < yCount; ++r)
    for (int c = 0; c < xCount; ++c)
      cells.push_back(
          {mainRect.x + static_cast<float>(c) * width, mainRect.y + static_cast<float>(r) * height, width, height});
  return cells;
}

}  // namespace game
