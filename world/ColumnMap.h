#pragma once
#include <cstdint>
#include <optional>

#include "world/SparseList2D.h"
#include "world/Vector3i.h"

namespace world {

// Which vertical columns of chunks world streaming has already claimed, by chunk column (cx, cz).
class ColumnMap {
 public:
  struct ColumnChunk {
    bool built = false;
  };

  // The record, created (not built) when missing.
  ColumnChunk& GetColumnChunk(int32_t cx, int32_t cz) { return columns_.GetInstance(cx, cz); }
  bool IsBuilt(int32_t cx, int32_t cz) { return GetColumnChunk(cx, cz).built; }
  void SetBuilt(int32_t cx, int32_t cz) { GetColumnChunk(cx, cz).built = true; }

  // The nearest column within rad of (cx, cz) that is not built, as (x, 0, z); ties go to the lowest z,
  // then the lowest x. Every column within the radius gets a record.
  std::optional<Vector3i> GetClosestEmptyColumn(int32_t cx, int32_t cz, int32_t rad);

  size_t GetPageBytes() const { return columns_.GetPageBytes() + columns_.GetCount() * sizeof(ColumnChunk); }

 private:
  SparseList2D<ColumnChunk> columns_;
};

}  // namespace world
