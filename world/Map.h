#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "blocks/BlockSetHolder.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "world/BlockData.h"
#include "world/Chunk.h"
#include "world/LightMap.h"
#include "world/BlockPalette.h"
#include "world/SparseList3D.h"
#include "world/SunLightMap.h"
#include "world/Vector3i.h"

namespace blocks {
class BlockSet;
}

namespace world {

class ColumnMap;

// The block world: owns every chunk and both light maps for the scene's life and knows the block set.
// Chunks exist only where something was written, inside the world's bounds, and cost memory only there. Reads
// outside give the empty cell; writes outside (below the floor, y < 0, among them) are ignored. Cells hold only
// blocks of the map's block set.
class Map : public engine::Component, public blocks::BlockSetHolder {
 public:
  // The bounds, in chunk positions: -kMaxChunkXZ <= x, z < kMaxChunkXZ and 0 <= y < kMaxChunkY.
  static constexpr int32_t kMaxChunkXZ = 1 << 26;  // 2^30 cells each way
  static constexpr int32_t kMaxChunkY = 16;    // 256 cells
  static constexpr bool IsInside(const Vector3i& chunkPos) {
    return chunkPos.x >= -kMaxChunkXZ && chunkPos.x < kMaxChunkXZ && chunkPos.z >= -kMaxChunkXZ &&
           chunkPos.z < kMaxChunkXZ && chunkPos.y >= 0 && chunkPos.y < kMaxChunkY;
  }
  // Whether column (x, z) of cells lies inside the bounds; beyond them is an edge nobody crosses.
  static constexpr bool IsInsideColumn(int32_t x, int32_t z) {
    return IsInside({x >> Chunk::SIZE_X_BITS, 0, z >> Chunk::SIZE_Z_BITS});
  }
  // How far from the scene's origin the focus may go before the scene is shifted back.
  static constexpr float kMaxSceneDistance = 16384.0f;

  static engine::FieldTable Fields();

  Map() = default;
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  // No lighting and no mesh update.
  void SetBlock(const BlockData& block, int32_t x, int32_t y, int32_t z) {
    if (Chunk* chunk = GetChunkInstance(Chunk::ToChunkPosition(x, y, z)))
      chunk->SetBlock(block, Chunk::ToLocalPosition(x, y, z));
  }
  void SetBlock(const BlockData& block, const Vector3i& pos) { SetBlock(block, pos.x, pos.y, pos.z); }
  // The block faces Z_PLUS.
  void SetBlock(const blocks::Block* block, int32_t x, int32_t y, int32_t z) { SetBlock(BlockData(block), x, y, z); }
  void SetBlock(const blocks::Block* block, const Vector3i& pos) { SetBlock(BlockData(block), pos.x, pos.y, pos.z); }

  BlockData GetBlock(int32_t x, int32_t y, int32_t z) const {
    const Chunk* chunk = GetChunk(Chunk::ToChunkPosition(x, y, z));
    return chunk ? palette_.Decode(chunk->GetCell(Chunk::ToLocalPosition(x, y, z))) : BlockData();
  }
  BlockData GetBlock(const Vector3i& pos) const { return GetBlock(pos.x, pos.y, pos.z); }

  // Never creates.
  Chunk* GetChunk(const Vector3i& chunkPos) const { return chunks_.SafeGet(chunkPos); }
  // The chunk, created when missing; null outside the bounds.
  Chunk* GetChunkInstance(const Vector3i& chunkPos);

  // World y of the highest non-empty cell in column (x, z); 0 when the column holds none.
  int32_t GetMaxY(int32_t x, int32_t z) const;

  // Floating origin. The scene holds positions as floats, exact only near its origin, so the scene is kept near
  // the player: world cell = scene cell + origin, where the origin is a whole number of chunks along x and z.
  const Vector3i& GetOrigin() const { return origin_; }
  Vector3i ToWorld(const Vector3i& sceneCell) const {
    return {WrappingAdd(sceneCell.x, origin_.x), sceneCell.y, WrappingAdd(sceneCell.z, origin_.z)};
  }
  glm::vec3 ToScene(const Vector3i& worldCell) const {
    return {static_cast<float>(WrappingSub(worldCell.x, origin_.x)), static_cast<float>(worldCell.y),
            static_cast<float>(WrappingSub(worldCell.z, origin_.z))};
  }
  // When the focus (a scene position) is more than kMaxSceneDistance from the scene's origin along x or z, shifts
  // the scene back by whole chunks so that the focus lies within the chunk at the origin; not for a focus outside
  // the world. Needs a running engine, as MoveOrigin.
  void Recentre(const glm::vec3& focus);
  // Makes `origin` (x and z whole chunks, y 0) the world cell at the scene's origin: every object of the scene
  // but the map's own moves, and the chunks' renderers under it, by the change.
  void MoveOrigin(const Vector3i& origin);

  // Asks the chunk's renderer (created when missing) for a full rebuild; a missing chunk is left alone.
  void SetDirty(const Vector3i& chunkPos);
  // The player's edit (ignored outside the bounds): stores the cell, marks for a full rebuild its chunk and each
  // neighbour chunk whose face the cell touches (-x, -y, -z, +x, +y, +z), then recomputes sunlight and then block light
  // around it.
  void SetBlockAndRecompute(const BlockData& block, const Vector3i& pos);

  SparseList3D<Chunk>& GetChunks() { return chunks_; }
  const SparseList3D<Chunk>& GetChunks() const { return chunks_; }
  const BlockPalette& GetPalette() const { return palette_; }
  SunLightMap& GetSunLightmap() { return sunLightmap_; }
  const SunLightMap& GetSunLightmap() const { return sunLightmap_; }
  LightMap& GetLightmap() { return lightmap_; }
  const LightMap& GetLightmap() const { return lightmap_; }

  // Cells keep their block index: an index the set lacks becomes empty.
  void SetBlockSet(std::shared_ptr<blocks::BlockSet> set);
  const std::shared_ptr<blocks::BlockSet>& GetBlockSet() const { return blockSet_; }

  // Takes the block set of the scene file.
  void Awake() override { SetBlockSet(blockSet_); }

  const blocks::BlockSet* HeldBlockSet() const override { return blockSet_.get(); }
  // Each cell keeps its block's index (an index `fresh` lacks becomes empty); the world generator on this object
  // looks its blocks up again; the light is computed afresh when some index's light or see-through flag changed;
  // every chunk of a claimed column, or with a renderer, is rebuilt with the new set.
  void SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) override;
  // Both light fields from scratch, spreading sunlight only from the claimed chunk columns.
  void Relight(ColumnMap& claimed);

 private:
  std::shared_ptr<blocks::BlockSet> blockSet_;
  BlockPalette palette_;
  Vector3i origin_;
  SparseList3D<Chunk> chunks_;
  SunLightMap sunLightmap_;
  LightMap lightmap_;
};

}  // namespace world
