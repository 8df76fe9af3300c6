#pragma once
#include <cstdint>

#include "world/BlockData.h"
#include "world/Vector3i.h"

namespace world {

class Chunk;
class Map;

// What block light and sunlight share: the loss per step and the marking of chunk meshes whose light changed.
class LightComputerUtils {
 public:
  // 1 when leaving an empty cell; 2 when leaving a see-through block or the emitting block itself.
  static uint8_t GetLightStep(const BlockData& block) { return block.IsEmpty() ? 1 : 2; }

  // Light-dirties the chunk's renderer when the chunk exists and has a live one; never creates a renderer.
  static void SetChunkLightDirty(Map& map, const Vector3i& chunkPos);
  static void SetChunkLightDirty(const Chunk& chunk);
  // The chunk of pos, then each neighbour chunk whose face pos touches: -x, -y, -z, +x, +y, +z.
  static void SetLightDirty(Map& map, const Vector3i& pos);
};

}  // namespace world
