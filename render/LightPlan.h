#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

struct FaceCells;

// What a light-only rebuild of a chunk keeps from its last full build so that it reads no block again: how each
// face's (or cross's) colours follow from the light around it, in mesh order, and the stamps of the cells that
// decided that (the chunk's and its neighbours' sides). Valid while those stamps are unchanged.
struct LightPlan {
  struct Part {
    const FaceCells* face;  // the cells around the face's corners; null: every colour is the light of `cell`
    uint16_t cell;          // a ChunkCells index: the cell the face belongs to, or the one whose light it takes
    uint8_t count;          // colours
    uint8_t hidden;         // bit k: corner k leaves out its diagonal cell
  };
  std::vector<Part> parts;
  size_t colorCount = 0;  // of all parts
  std::array<uint64_t, 27> stamps{};     // ChunkCells::StampsAround at the build
  std::array<uint32_t, 18> lightRows{};  // per padded z, bit padded y: the rows whose light the parts read
};

}  // namespace render
