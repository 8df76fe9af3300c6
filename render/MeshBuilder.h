#pragma once
#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/gfx/Color32.h"
#include "engine/gfx/Mesh.h"

namespace render {

class ChunkCells;
struct LightPlan;

// Collects the streams and the per-atlas triangle lists of one mesh while shapes are appended, then
// writes them into an engine mesh with one sub-mesh per list. Per face or shape, add the indices
// first (they read the vertex count before the new vertices exist), then vertices, normals,
// texture coordinates, colours. Colours carry light: rgb = block-light fraction, a = sunlight fraction; they are
// packed as the engine mesh keeps them, so handing them over needs no conversion.
class MeshBuilder {
 public:
  void AddVertices(std::span<const glm::vec3> vertices, const glm::vec3& offset) {
    if (vertices.empty()) return;
    // The box of this shape first, then one step for the whole mesh's box: consecutive shapes do not wait on
    // each other's comparisons. Plain floats: this runs for every vertex of every chunk.
    float minX = vertices[0].x, minY = vertices[0].y, minZ = vertices[0].z;
    float maxX = minX, maxY = minY, maxZ = minZ;
    for (const glm::vec3& v : vertices) {
      vertices_.push_back(v + offset);
      minX = std::min(minX, v.x);
      minY = std::min(minY, v.y);
      minZ = std::min(minZ, v.z);
      maxX = std::max(maxX, v.x);
      maxY = std::max(maxY, v.y);
      maxZ = std::max(maxZ, v.z);
    }
    const glm::vec3 min = glm::vec3(minX, minY, minZ) + offset;
    const glm::vec3 max = glm::vec3(maxX, maxY, maxZ) + offset;
    if (vertices_.size() == vertices.size()) bounds_ = {min, max};
    bounds_ = {glm::min(bounds_.min, min), glm::max(bounds_.max, max)};
  }
  void AddNormals(std::span<const glm::vec3> normals) {
    normals_.insert(normals_.end(), normals.begin(), normals.end());
  }
  void AddTexCoords(std::span<const glm::vec2> uv) { uv_.insert(uv_.end(), uv.begin(), uv.end()); }
  void AddColor(engine::Color32 color) { colors_.push_back(color); }
  void AddColors(std::span<const engine::Color32> colors) {
    colors_.insert(colors_.end(), colors.begin(), colors.end());
  }
  void AddFaceColor(engine::Color32 color) { AddColors(color, 4); }
  // None when count <= 0.
  void AddColors(engine::Color32 color, int32_t count) {
    for (int32_t i = 0; i < count; ++i) colors_.push_back(color);
  }

  // The two clockwise triangles (n+2, n+1, n) and (n+3, n+2, n) of the quad whose corners come next.
  void AddFaceIndices(int materialIndex) {
    const auto n = static_cast<uint32_t>(vertices_.size());
    std::vector<uint32_t>& list = GetIndices(materialIndex);
    list.insert(list.end(), {n + 2, n + 1, n, n + 3, n + 2, n});
  }
  // Each index plus the current vertex count.
  void AddIndices(int materialIndex, std::span<const int32_t> indices);
  // List `index`, growing the number of lists to index + 1 when needed; never shrinks.
  std::vector<uint32_t>& GetIndices(int index) {
    return static_cast<size_t>(index) < indices_.size() ? indices_[static_cast<size_t>(index)] : GrowIndices(index);
  }
  int GetIndexListCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<std::vector<uint32_t>>& GetIndexLists() const { return indices_; }

  const std::vector<glm::vec3>& GetVertices() const { return vertices_; }
  const std::vector<glm::vec2>& GetUv() const { return uv_; }
  const std::vector<glm::vec3>& GetNormals() const { return normals_; }
  const std::vector<engine::Color32>& GetColors() const { return colors_; }

  // Empties every stream and list, keeping their capacity and the number of lists.
  void Clear();

  // Null when nothing was collected (the given mesh is dropped); otherwise `mesh`, or a new one, cleared and
  // filled with positions, colours, normals, uv and one sub-mesh per triangle list. The streams and lists are
  // moved, not copied: the builder is left as Clear leaves it, with room for as much again.
  std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh);

  // The cells of the chunk being built, read once per build; null outside a chunk build.
  const ChunkCells* GetCells() const { return cells_; }
  void SetCells(const ChunkCells* cells) { cells_ = cells; }
  // The plan the lit faces of the chunk being built join; null outside a chunk build.
  LightPlan* GetLightPlan() const { return lightPlan_; }
  void SetLightPlan(LightPlan* plan) { lightPlan_ = plan; }

 private:
  std::vector<uint32_t>& GrowIndices(int index);

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec3> normals_;
  std::vector<engine::Color32> colors_;
  std::vector<std::vector<uint32_t>> indices_;  // the engine mesh's index type, so ToMesh moves them whole
  engine::Bounds bounds_;  // around the vertices, grown as they are added (the mesh need not read them again)
  const ChunkCells* cells_ = nullptr;
  LightPlan* lightPlan_ = nullptr;
};

}  // namespace render
