#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Mesh;
}

namespace render {

class ChunkCells;

// Collects the streams and the per-atlas triangle lists of one mesh while shapes are appended, then
// writes them into an engine mesh with one sub-mesh per list. Per face or shape, add the indices
// first (they read the vertex count before the new vertices exist), then vertices, normals,
// texture coordinates, colours. Colours carry light: rgb = block-light fraction, a = sunlight fraction.
class MeshBuilder {
 public:
  void AddVertices(std::span<const glm::vec3> vertices, const glm::vec3& offset);
  void AddNormals(std::span<const glm::vec3> normals) {
    normals_.insert(normals_.end(), normals.begin(), normals.end());
  }
  void AddTexCoords(std::span<const glm::vec2> uv) { uv_.insert(uv_.end(), uv.begin(), uv.end()); }
  void AddColor(const glm::vec4& color) { colors_.push_back(color); }
  void AddFaceColor(const glm::vec4& color) { colors_.insert(colors_.end(), 4, color); }
  // None when count <= 0.
  void AddColors(const glm::vec4& color, int32_t count);

  // The two clockwise triangles (n+2, n+1, n) and (n+3, n+2, n) of the quad whose corners come next.
  void AddFaceIndices(int materialIndex);
  // Each index plus the current vertex count.
  void AddIndices(int materialIndex, std::span<const int32_t> indices);
  // List `index`, growing the number of lists to index + 1 when needed; never shrinks.
  std::vector<uint32_t>& GetIndices(int index);
  int GetIndexListCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<std::vector<uint32_t>>& GetIndexLists() const { return indices_; }

  const std::vector<glm::vec3>& GetVertices() const { return vertices_; }
  const std::vector<glm::vec2>& GetUv() const { return uv_; }
  const std::vector<glm::vec3>& GetNormals() const { return normals_; }
  std::vector<glm::vec4>& GetColors() { return colors_; }
  const std::vector<glm::vec4>& GetColors() const { return colors_; }

  // Empties every stream and list, keeping their capacity and the number of lists.
  void Clear();

  // Null when nothing was collected (the given mesh is dropped); otherwise `mesh`, or a new one, cleared and
  // filled with positions, colours, normals, uv and one sub-mesh per triangle list.
  std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh) const;

  // The cells of the chunk being built, read once per build; null outside a chunk build.
  const ChunkCells* GetCells() const { return cells_; }
  void SetCells(const ChunkCells* cells) { cells_ = cells; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<std::vector<uint32_t>> indices_;  // the engine mesh's index type, so ToMesh copies them whole
  const ChunkCells* cells_ = nullptr;
};

}  // namespace render
