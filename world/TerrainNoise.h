#pragma once
#include <cstdint>

#include "world/NoiseArray2D.h"
#include "world/NoiseArray3D.h"
#include "world/Vector3i.h"

namespace world {

// The five fields the terrain is made from, cached for one chunk column (2D) and one chunk (3D), each with a
// one-cell margin. An interface so that tests can give the terrain rules chosen values.
class TerrainNoise {
 public:
  virtual ~TerrainNoise() = default;

  // The 2D fields of the column area whose first cell is world (x, z).
  virtual void GenerateColumn(int32_t x, int32_t z) = 0;
  // The 3D fields of the chunk area whose first cell is world offset.
  virtual void GenerateChunk(const Vector3i& offset) = 0;

  // Valid from the generated area's first cell - 1 to + 16 on each axis.
  virtual float Terrain(int32_t x, int32_t z) const = 0;
  virtual float Island(int32_t x, int32_t z) const = 0;
  virtual float Terrain3D(const Vector3i& w) const = 0;
  virtual float Island3D(const Vector3i& w) const = 0;
  virtual float Cave3D(const Vector3i& w) const = 0;
};

// The world's own fields: noise arrays with random offsets and gradients fixed for the life of the world.
class PerlinTerrainNoise final : public TerrainNoise {
 public:
  // Draws from the engine's generator in this order: terrain, terrain 3D, island, island 3D, cave 3D.
  PerlinTerrainNoise();

  void GenerateColumn(int32_t x, int32_t z) override {
    terrainNoise_.GenerateNoise(x, z);
    islandNoise_.GenerateNoise(x, z);
  }
  void GenerateChunk(const Vector3i& offset) override {
    terrainNoise3D_.GenerateNoise(offset);
    islandNoise3D_.GenerateNoise(offset);
    caveNoise3D_.GenerateNoise(offset);
  }

  float Terrain(int32_t x, int32_t z) const override { return terrainNoise_.GetNoise(x, z); }
  float Island(int32_t x, int32_t z) const override { return islandNoise_.GetNoise(x, z); }
  float Terrain3D(const Vector3i& w) const override { return terrainNoise3D_.GetNoise(w); }
  float Island3D(const Vector3i& w) const override { return islandNoise3D_.GetNoise(w); }
  float Cave3D(const Vector3i& w) const override { return caveNoise3D_.GetNoise(w); }

 private:
  NoiseArray2D terrainNoise_;
  NoiseArray3D terrainNoise3D_;
  NoiseArray2D islandNoise_;
  NoiseArray3D islandNoise3D_;
  NoiseArray3D caveNoise3D_;
};

}  // namespace world
