#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "world/ColumnMap.h"
#include "world/TerrainGenerator.h"
#include "world/TreeGenerator.h"
#include "world/Vector3i.h"

namespace world {

class Map;

// Makes the world appear around the main camera: while idle, claims the nearest unclaimed chunk column
// within kSearchRadius and takes it, over several frames, through terrain, a tree, sunlight, grass and mesh
// requests. Columns are never unloaded, nor made outside the Map's bounds. Sits on the same object as the Map, and
// keeps the Map's scene origin near the camera.
class WorldGenerator : public engine::Component {
 public:
  static constexpr int32_t kSearchRadius = 3;  // chunk columns, Euclidean
  static constexpr int32_t kTreeLocal = 8;     // local x and z of a column's tree

  // Looks up the map and builds the generators in Start, after a block set handed over at scene load
  // has reached the map.
  void Start() override;
  void Update() override;
  // The terrain's and the trees' blocks, by name from the map's block set; nothing before Start.
  void LookUpBlocks();

  // One column from claim to mesh requests; ends at once when every column in reach is claimed.
  engine::Routine Building();
  // Terrain, then one tree try at the column's centre.
  engine::Routine GenerateColumn(int32_t cx, int32_t cz);
  // One mesh request per existing chunk per frame, bottom to top.
  engine::Routine BuildColumn(int32_t cx, int32_t cz);

  // The chunk column (in scene chunks) the search starts from: the camera position truncated toward zero, then
  // shifted.
  static Vector3i SearchCentre(const glm::vec3& cameraPosition);

  bool IsBuilding() const { return building_; }
  // Columns that went through every step.
  int32_t GetColumnsBuilt() const { return columnsBuilt_; }
  ColumnMap& GetColumnMap() { return columnMap_; }
  const ColumnMap& GetColumnMap() const { return columnMap_; }
  const std::vector<TreeGenerator>& GetTreeGenerators() const { return treeGenerators_; }

 private:
  Map* map_ = nullptr;
  ColumnMap columnMap_;
  std::unique_ptr<TerrainGenerator> terrainGenerator_;
  std::vector<TreeGenerator> treeGenerators_;
  bool building_ = false;
  bool warnedNoCamera_ = false;
  int32_t columnsBuilt_ = 0;
};

}  // namespace world
