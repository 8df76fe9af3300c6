#pragma once
#include <cstdint>

namespace world {

// The four horizontal facings of a block; Z_PLUS is the default of an unset cell.
enum class BlockDirection : uint8_t {
  Z_PLUS = 0,
  X_PLUS = 1,
  Z_MINUS = 2,
  X_MINUS = 3,
};

}  // namespace world
