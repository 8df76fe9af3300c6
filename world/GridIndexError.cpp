/*
 * Builds the message of a failed bounds check and throws it, for example "Chunk2D: index (16, 3)
 * outside the bounds".
 */
#include "world/GridIndexError.h"

#include <string>

namespace world {

void GridIndexError::Throw(const char* grid, std::initializer_list<int32_t> pos) {
  std::string message = std::string(grid) + ": index (";
  const char* separator = "";
  for (const int32_t v : pos) {
    message += separator + std::to_string(v);
    separator = ", ";
  }
  throw GridIndexError(message + ") outside the bounds");
}

}  // namespace world
