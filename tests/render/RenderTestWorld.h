#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "blocks/BlockSet.h"
#include "blocks/BlockSetImport.h"
#include "blocks/BlocksRegistration.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace render_test {

// Atlas 0 opaque, 1 alpha, 2 opaque. Stone shows a different tile on each face (front 1, back 2, right 3,
// left 4, top 5, bottom 6) so turned faces can be told apart.
inline constexpr const char* kBlockSetText = R"(<BlockSet>
  <AtlasList>
    <Atlas><width>8</width><height>8</height></Atlas>
    <Atlas><width>8</width><height>8</height><alpha>True</alpha></Atlas>
    <Atlas><width>8</width><height>8</height></Atlas>
  </AtlasList>
  <BlockList>
    <CubeBlock><name>Stone</name><front>1</front><back>2</back><right>3</right><left>4</left><top>5</top><bottom>6</bottom></CubeBlock>
    <CubeBlock><name>Dirt</name><front>7</front><back>7</back><right>7</right><left>7</left><top>7</top><bottom>7</bottom></CubeBlock>
    <CubeBlock><name>Grass</name><front>8</front><back>8</back><right>8</right><left>8</left><top>9</top><bottom>7</bottom></CubeBlock>
    <CubeBlock><name>Glass</name><atlas>1</atlas><front>10</front><back>10</back><right>10</right><left>10</left><top>10</top><bottom>10</bottom></CubeBlock>
    <CubeBlock><name>Marble</name><atlas>2</atlas><front>11</front><back>11</back><right>11</right><left>11</left><top>11</top><bottom>11</bottom></CubeBlock>
    <CactusBlock><name>Cactus</name><side>12</side><top>13</top><bottom>14</bottom></CactusBlock>
    <FluidBlock><name>Water</name><atlas>1</atlas><face>15</face></FluidBlock>
    <CrossBlock><name>Flower</name><atlas>1</atlas><face>16</face></CrossBlock>
  </BlockList>
</BlockSet>)";

// A map with the test block set, and the worlds the meshing tests and benchmarks build on.
class TestWorld {
 public:
  static constexpr int kWaterLevel = 52;

  TestWorld() : TestWorld(std::make_unique<world::Map>()) {}
  // On a map that lives elsewhere (for example on a scene object).
  explicit TestWorld(world::Map& onMap) : map(onMap) { Init(); }

  const blocks::Block* Get(const std::string& name) const { return set_->GetBlock(name); }
  void Set(const std::string& name, const world::Vector3i& pos,
           world::BlockDirection direction = world::BlockDirection::Z_PLUS) {
    map.GetChunkInstance(world::Chunk::ToChunkPosition(pos));
    map.SetBlock(world::BlockData(Get(name), direction), pos);
  }
  world::Chunk& ChunkAt(const world::Vector3i& chunkPos) { return *map.GetChunkInstance(chunkPos); }

  // Every column of the chunk columns -1..1 (x and z) in direct sun down to one above its highest block.
  void LightColumns() {
    for (int x = -16; x < 32; ++x)
      for (int z = -16; z < 32; ++z) map.GetSunLightmap().SetSunHeight(map.GetMaxY(x, z) + 1, x, z);
  }

  // Hills of grass over dirt over stone between world y 32 and 63 in chunk columns -1..1, water up to
  // kWaterLevel over the low ground, flowers here and there, and a light of level 15 in a hollow.
  // The typical surface chunk is (0, 3, 0).
  void FillSurface() {
    for (int x = -16; x < 32; ++x) {
      for (int z = -16; z < 32; ++z) {
        const int h = 53 + static_cast<int>(std::lround(3.0 * std::sin(x * 0.4) + 2.5 * std::cos(z * 0.3)));
        for (int y = 32; y <= h; ++y)
          Set(y < h - 3 ? "Stone" : (y < h ? "Dirt" : (h >= kWaterLevel ? "Grass" : "Dirt")), {x, y, z});
        for (int y = h + 1; y <= kWaterLevel; ++y) Set("Water", {x, y, z});
        if (h > kWaterLevel && (x * 7 + z * 13) % 11 == 0) Set("Flower", {x, h + 1, z});
      }
    }
    LightColumns();
    const world::Vector3i lamp(8, 50, 8);
    for (int x = -7; x <= 7; ++x)
      for (int y = -7; y <= 7; ++y)
        for (int z = -7; z <= 7; ++z) {
          const int level = 15 - std::abs(x) - std::abs(y) - std::abs(z);
          if (level > 1) map.GetLightmap().SetLight(static_cast<uint8_t>(level), lamp + world::Vector3i(x, y, z));
        }
  }

  // Stone in every cell of chunk (0, 1, 0) whose coordinates sum to an even number; nothing around it.
  void FillCheckerboard() {
    for (int x = 0; x < 16; ++x)
      for (int y = 16; y < 32; ++y)
        for (int z = 0; z < 16; ++z)
          if ((x + y + z) % 2 == 0) Set("Stone", {x, y, z});
    LightColumns();
  }

  world::Map& map;

 private:
  explicit TestWorld(std::unique_ptr<world::Map> owned) : map(*owned), owned_(std::move(owned)) { Init(); }
  void Init() {
    blocks::RegisterBlocks();
    blocks::BlockSetImport::Import(*set_, kBlockSetText, "render test");
    map.SetBlockSet(set_);
  }

  std::unique_ptr<world::Map> owned_;
  std::shared_ptr<blocks::BlockSet> set_ = std::make_shared<blocks::BlockSet>();
};

}  // namespace render_test
