#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// What a light-only rebuild of a chunk keeps from its last full build so that it reads no block again: how each
// face's (or cross's) colours follow from the light around it, in mesh order, and the stamps of the cells that
// decided that (the chunk's and its neighbours' sides). Valid while those stamps are unchanged.
struct LightPlan {
  static constexpr uint8_t kCellLight = 255;
  struct Part {
    uint16_t cell;   // a ChunkCells index: the cell the face belongs to, or the one whose light it takes
    uint8_t face;    // the CubeFace whose corners average the cells around them; kCellLight: all take `cell`'s
    uint8_t count;   // colours
    uint8_t hidden;  // bit k: plane corner k leaves out its diagonal cell
  };
  std::vector<Part> parts;
  size_t colorCount = 0;                 // of all parts
  std::array<uint64_t, 27> stamps{};     // ChunkCells::StampsAround at the build
  std::array<uint32_t, 18> lightRows{};  // per padded z, bit padded y: the rows whose light the parts read
};

}  // namespace render
