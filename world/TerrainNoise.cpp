#include "world/TerrainNoise.h"

namespace world {

// Member order fixes the order of the random draws.
PerlinTerrainNoise::PerlinTerrainNoise()
    : terrainNoise_(NoiseArray2D(0.02f).SetPersistence(0.5f).SetOctaves(1)),
      terrainNoise3D_(1.0f / 30.0f),
      islandNoise_(NoiseArray2D(1.0f / 120.0f).SetPersistence(0.5f).SetOctaves(3)),
      islandNoise3D_(0.025f),
      caveNoise3D_(0.02f) {}

}  // namespace world
