#pragma once
#include <cstdint>

namespace blocks {

// The six faces of a cell, by outward direction.
enum class CubeFace : int32_t {
  Front = 0,   // +z
  Back = 1,    // -z
  Right = 2,   // +x
  Left = 3,    // -x
  Top = 4,     // +y
  Bottom = 5,  // -y
};

inline constexpr int kCubeFaceCount = 6;

}  // namespace blocks
