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
#include "render/LightPlan.h"

namespace render {

class ChunkCells;

// Collects the streams and the per-atlas triangle lists of one mesh while shapes are appended, then
// writes them into an engine mesh with one sub-mesh per list. Per face or shape, add the indices
// first (they read the vertex count before the new vertices exist), then vertices, normals,
// texture coordinates, colours. Colours carry light: rgb = block-light fraction, a = sunlight fraction; they are
// packed as the engine mesh keeps them, so handing them over needs no conversion.
//
// A chunk build announces each face or shape with BeginShape: its streams then collect apart, by atlas and facing,
// until FinishShapes puts them one group after another (atlas by atlas, each in Facing order) and the mesh gets
// its facing runs, so that the renderer can leave out the faces turned away from the eye with their vertices.
class MeshBuilder {
 public:
  // What is added until the next call is drawn with atlas `materialIndex` (its indices join that list whatever
  // list they name) and faces `facing`. Call it in colour-only builds too, so that the colours keep the order.
  void BeginShape(int materialIndex, engine::Facing facing) {
    const size_t group =
        static_cast<size_t>(std::max(materialIndex, -1) + 1) * engine::kFacingCount + static_cast<size_t>(facing);
    if (group >= groups_.size()) AddGroups(group, materialIndex);
    shape_ = static_cast<int>(group);
  }
  // The shapes' streams, lists and light-plan parts after those added without a shape; nothing without shapes.
  void FinishShapes();

  void AddVertices(std::span<const glm::vec3> vertices, const glm::vec3& offset) {
    if (vertices.empty()) return;
    // The box of this shape first, then one step for the whole mesh's box: consecutive shapes do not wait on
    // each other's comparisons. Plain floats: this runs for every vertex of every chunk.
    float minX = vertices[0].x, minY = vertices[0].y, minZ = vertices[0].z;
    float maxX = minX, maxY = minY, maxZ = minZ;
    std::vector<glm::vec3>& out = Current().vertices;
    for (const glm::vec3& v : vertices) {
      out.push_back(v + offset);
      minX = std::min(minX, v.x);
      minY = std::min(minY, v.y);
      minZ = std::min(minZ, v.z);
      maxX = std::max(maxX, v.x);
      maxY = std::max(maxY, v.y);
      maxZ = std::max(maxZ, v.z);
    }
    const glm::vec3 min = glm::vec3(minX, minY, minZ) + offset;
    const glm::vec3 max = glm::vec3(maxX, maxY, maxZ) + offset;
    bounds_ =
        hasBounds_ ? engine::Bounds{glm::min(bounds_.min, min), glm::max(bounds_.max, max)} : engine::Bounds{min, max};
    hasBounds_ = true;
  }
  void AddNormals(std::span<const glm::vec3> normals) { Append(Current().normals, normals); }
  void AddTexCoords(std::span<const glm::vec2> uv) { Append(Current().uv, uv); }
  void AddColor(engine::Color32 color) { Current().colors.push_back(color); }
  void AddColors(std::span<const engine::Color32> colors) { Append(Current().colors, colors); }
  void AddFaceColor(engine::Color32 color) { AddColors(color, 4); }
  // None when count <= 0.
  void AddColors(engine::Color32 color, int32_t count) {
    std::vector<engine::Color32>& out = Current().colors;
    for (int32_t i = 0; i < count; ++i) out.push_back(color);
  }
  // A part of the chunk's light plan, for the colours that follow; nothing outside a chunk build.
  void AddPlanPart(const LightPlan::Part& part) {
    if (lightPlan_) (shape_ < 0 ? lightPlan_->parts : groups_[static_cast<size_t>(shape_)].parts).push_back(part);
  }

  // The two clockwise triangles (n+2, n+1, n) and (n+3, n+2, n) of the quad whose corners come next.
  void AddFaceIndices(int materialIndex) {
    const auto n = static_cast<uint32_t>(Current().vertices.size());
    std::vector<uint32_t>& list = ListFor(materialIndex);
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

  const std::vector<glm::vec3>& GetVertices() const { return main_.vertices; }
  const std::vector<glm::vec2>& GetUv() const { return main_.uv; }
  const std::vector<glm::vec3>& GetNormals() const { return main_.normals; }
  const std::vector<engine::Color32>& GetColors() const { return main_.colors; }

  // Empties every stream and list, keeping their capacity and the number of lists.
  void Clear();

  // Null when nothing was collected (the given mesh is dropped); otherwise `mesh`, or a new one, cleared and
  // filled with positions, colours, normals, uv, one sub-mesh per triangle list and their facing runs. The streams
  // and lists are moved, not copied: the builder is left as Clear leaves it, with room for as much again.
  std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh);

  // The cells of the chunk being built, read once per build; null outside a chunk build.
  const ChunkCells* GetCells() const { return cells_; }
  void SetCells(const ChunkCells* cells) { cells_ = cells; }
  // The plan the lit faces of the chunk being built join; null outside a chunk build.
  void SetLightPlan(LightPlan* plan) { lightPlan_ = plan; }

 private:
  struct Streams {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;
    std::vector<engine::Color32> colors;
  };
  // The faces of one atlas and facing.
  struct ShapeGroup {
    Streams streams;
    std::vector<uint32_t> indices;
    std::vector<LightPlan::Part> parts;
  };

  template <class T>
  static void Append(std::vector<T>& stream, std::span<const T> items) {
    stream.insert(stream.end(), items.begin(), items.end());
  }
  std::vector<uint32_t>& GrowIndices(int index);
  // Groups up to `group`, and the list of its atlas for FinishShapes.
  void AddGroups(size_t group, int materialIndex);
  Streams& Current() { return shape_ < 0 ? main_ : groups_[static_cast<size_t>(shape_)].streams; }
  std::vector<uint32_t>& ListFor(int materialIndex) {
    return shape_ < 0 || materialIndex < 0 ? GetIndices(materialIndex) : groups_[static_cast<size_t>(shape_)].indices;
  }

  Streams main_;
  std::vector<std::vector<uint32_t>> indices_;  // the engine mesh's index type, so ToMesh moves them whole
  std::vector<ShapeGroup> groups_;              // by (atlas + 1) × kFacingCount + facing
  int shape_ = -1;                              // the group of the current shape; -1 before any
  std::vector<engine::FacingRuns> runs_;
  engine::Bounds bounds_;  // around the vertices, grown as they are added (the mesh need not read them again)
  bool hasBounds_ = false;
  const ChunkCells* cells_ = nullptr;
  LightPlan* lightPlan_ = nullptr;
};

}  // namespace render
