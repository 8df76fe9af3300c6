#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/gfx/Color32.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

// A mesh's streams and sub-meshes as plain lists, for handing storage between a mesh and whoever builds it.
struct MeshStreams {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec3> normals;
  std::vector<Color32> colors;
  std::vector<std::vector<uint32_t>> subMeshes;
};

// Vertex streams and sub-meshes (index lists of triangles). The data lives here on the CPU, so
// meshes can be built and checked without a GPU; the GL backend uploads only the streams changed
// since its last upload, when the mesh is next drawn.
//
// Front faces wind clockwise as seen from the camera; back faces are culled.
// Setting the vertices with a different count drops the other streams and all triangles; the
// other streams must then match the vertex count (or be empty).
class Mesh : public Object {
 public:
  enum Stream : unsigned { kPositions = 1, kUv = 2, kNormals = 4, kColors = 8, kIndices = 16 };
  static constexpr int kStreamCount = 5;

  Mesh() = default;
  // A copy has the same data and uploads it on its own.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh() override;

  // Streams are taken by value: move a vector in to hand it over without a copy.
  void SetVertices(std::vector<glm::vec3> positions);
  // The same from a builder that already has the box around the positions (it is taken as given).
  void SetVertices(std::vector<glm::vec3> positions, const Bounds& bounds);
  void SetUv(std::vector<glm::vec2> uv);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetColors(std::vector<Color32> colors);
  void SetColors(const std::vector<glm::vec4>& colors);
  // The colours to overwrite in place, as many as the mesh has; they are uploaded again at the next draw.
  std::span<Color32> RewriteColors() {
    dirty_ |= kColors;
    return colors_;
  }
  const std::vector<glm::vec3>& Vertices() const { return positions_; }
  const std::vector<glm::vec2>& Uv() const { return uv_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<Color32>& Colors() const { return colors_; }
  int VertexCount() const { return static_cast<int>(positions_.size()); }

  // Sub-meshes beyond the new count are dropped; new ones start empty.
  void SetSubMeshCount(int count);
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Triangles as triples of vertex indices. Refused (logged, previous kept) when the sub-mesh
  // does not exist, the count is not a multiple of 3 or an index is past the vertices.
  bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  // Empty for a sub-mesh that does not exist.
  const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;

  // Drops every stream and the triangles; one empty sub-mesh remains.
  void Clear();
  // Clears the mesh as Clear does, handing over the streams' contents and storage: a builder that fills them again
  // for the next mesh neither allocates nor first touches new memory.
  MeshStreams TakeStreams();

  // The box around the vertices, kept up to date by SetVertices.
  const Bounds& GetBounds() const { return bounds_; }

  // Streams changed since the last upload, as Stream bits.
  unsigned DirtyStreams() const { return dirty_; }

  // Engine-internal, for the GL backend: uploads the dirty streams that a program with these vertex inputs
  // (Shader::GlInputs) reads, positions and indices always (needs a current context); the others stay dirty
  // and unbound. Returns the vertex array to draw with; 0 when there is no context or nothing to draw.
  unsigned GlVertexArray(unsigned inputs = ~0u);
  struct IndexRange {
    size_t offset = 0;  // in indices
    size_t count = 0;
  };
  // Where the sub-mesh sits in the uploaded index buffer.
  IndexRange GlSubMeshRange(int subMesh) const;

 private:
  template <class T>
  bool CheckStream(const std::vector<T>& stream, const char* name) const;
  void Release();

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec3> normals_;
  std::vector<Color32> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_{1};
  Bounds bounds_;
  unsigned dirty_ = 0;

  struct Gpu {
    unsigned generation = 0;
    unsigned vertexArray = 0;
    std::array<unsigned, kStreamCount> buffers{};
    std::vector<IndexRange> ranges;
  };
  Gpu gpu_;
};

}  // namespace engine
