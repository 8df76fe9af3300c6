#pragma once

namespace engine {

// Which point of a block of text sits at its anchor (a GUI rectangle's point, a world text's origin).
// Row by row, left to right: layouts read the row and column from the order.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

}  // namespace engine
