#pragma once
#include <vector>

#include "engine/gui/Rect.h"

namespace game {

class GUIUtils {
 public:
  // `mainRect` cut into xCount × yCount equal cells, row by row from the top, each row from the left;
  // empty when either count is below 1.
  static std::vector<engine::Rect> Separate(const engine::Rect& mainRect, int xCount, int yCount);
};

}  // namespace game
