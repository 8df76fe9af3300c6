#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "world/ColumnMap.h"
#include "world/StepBudget.h"
#include "world/TerrainGenerator.h"
#include "world/TreeGenerator.h"
#include "world/Vector3i.h"

namespace world {

class Map;

// Makes the world appear around the main camera: while idle, claims the nearest unclaimed chunk column
// within viewDistance and takes it, over several steps, through terrain, a tree, sunlight, grass and meshes.
// Up to the default distance each step takes a frame; further out the steps of one or more columns share a
// frame within workBudgetMs, and each of the column's meshes is built in its step. The same steps run in the
// same order either way, so the world does not depend on the machine's speed. Columns are never unloaded,
// nor made outside the Map's bounds. Sits on the same object as the Map, and keeps the Map's
// scene origin near the camera.
class WorldGenerator : public engine::Component {
 public:
  static constexpr int32_t kDefaultViewDistance = 3;  // chunk columns, Euclidean
  static constexpr int32_t kMaxViewDistance = 12;
  static constexpr double kWorkBudgetMs = 1.0;
  static constexpr int32_t kTreeLocal = 8;  // local x and z of a column's tree

  // How far streaming reaches, for every generator (the command line's and the pause menu's setting).
  static inline int32_t viewDistance = kDefaultViewDistance;
  // Work per frame beyond the default distance.
  double workBudgetMs = kWorkBudgetMs;

  // Looks up the map and builds the generators in Start, after a block set handed over at scene load
  // has reached the map.
  void Start() override;
  void Update() override;
  // The terrain's and the trees' blocks, by name from the map's block set; nothing before Start.
  void LookUpBlocks();

  // Columns from claim to meshes while the frame has time left, at least one; ends at once when every column in
  // reach is claimed.
  engine::Routine Building();
  // Terrain, then one tree try at the column's centre.
  engine::Routine GenerateColumn(int32_t cx, int32_t cz);
  // One mesh per existing chunk per step, bottom to top: requested for the renderer's next update at the default
  // pacing, built at once otherwise.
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
  // The next column to take, claimed; none while every column in reach is claimed or there is no camera.
  std::optional<Vector3i> ClaimColumn();
  bool Paced() const { return viewDistance <= kDefaultViewDistance; }

  Map* map_ = nullptr;
  StepBudget budget_;
  ColumnMap columnMap_;
  std::unique_ptr<TerrainGenerator> terrainGenerator_;
  std::vector<TreeGenerator> treeGenerators_;
  bool building_ = false;
  bool warnedNoCamera_ = false;
  int32_t columnsBuilt_ = 0;
};

}  // namespace world
