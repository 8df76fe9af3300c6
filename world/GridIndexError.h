#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace world {

// What the grids report for a position outside their bounds: a programming error, never an empty result.
class GridIndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;

  // Out of line, so the grids' inlined accessors keep only a compare and a branch.
  [[noreturn]] static void Throw(const char* grid, std::initializer_list<int32_t> pos);
};

}  // namespace world
