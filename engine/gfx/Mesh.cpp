/*
 * Keeps a mesh's vertex streams and triangle lists in memory and copies them to GL buffers when
 * they are needed for drawing. The setters check their input and mark what changed in dirty_;
 * GlVertexArray later uploads the marked streams that the shader reads. Positions set the vertex
 * count that the other streams and the indices must fit, so they have to be set first. GL names
 * are tied to the context generation they were made in and are dropped when it changes.
 */
#include "engine/gfx/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/GlContext.h"

namespace engine {
namespace {
constexpr unsigned kAllStreams = (1u << Mesh::kStreamCount) - 1;
const std::vector<uint32_t> kNoTriangles;

// Attribute locations the shaders declare with layout(location = N).
enum Attribute : unsigned { kPositionAttribute = 0, kUvAttribute = 1, kNormalAttribute = 2, kColorAttribute = 3 };

// The mesh's vertex array must be bound, since it records the pointer, the buffer and the enabled
// flag. An empty stream is switched off, so the shader reads the constant attribute instead. With
// normalized set, a byte of 255 arrives as 1.0.
template <class T>
void UploadAttribute(unsigned buffer, const std::vector<T>& data, unsigned attribute, int components, GLenum type,
                     bool normalized) {
  if (data.empty()) {
    glDisableVertexAttribArray(attribute);
    return;
  }
  const size_t bytes = data.size() * sizeof(T);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(attribute, components, type, normalized ? GL_TRUE : GL_FALSE, sizeof(T), nullptr);
  glEnableVertexAttribArray(attribute);
  gl::FrameCounters().uploadedBytes += bytes;
}
}  // namespace

// The GL objects are not shared: the copy starts without any and marks everything dirty, so it
// uploads to buffers of its own.
Mesh::Mesh(const Mesh& other)
    : Object(other),
      positions_(other.positions_),
      uv_(other.uv_),
      normals_(other.normals_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_),
      dirty_(kAllStreams) {}

Mesh::~Mesh() { Release(); }

void Mesh::Release() {
  gl::DeleteBuffers(gpu_.generation, gpu_.vertexArray, gpu_.buffers.data(), kStreamCount);
  gpu_ = Gpu{};
}

void Mesh::SetVertices(std::vector<glm::vec3> positions) {
  Bounds bounds;
  if (!positions.empty()) {
    bounds.min = bounds.max = positions[0];
    for (const glm::vec3& p : positions) {
      bounds.min = glm::min(bounds.min, p);
      bounds.max = glm::max(bounds.max, p);
    }
  }
  SetVertices(std::move(positions), bounds);
}

// A new vertex count drops the other streams and empties the triangle lists, as they would no
// longer fit; the number of sub-meshes stays. With the same count all of them are kept, so moving
// vertices uploads only positions. The bounds are taken as given, and the renderer culls by them.
void Mesh::SetVertices(std::vector<glm::vec3> positions, const Bounds& bounds) {
  if (positions.size() != positions_.size()) {
    uv_.clear();
    normals_.clear();
    colors_.clear();
    for (auto& triangles : subMeshes_) triangles.clear();
    dirty_ = kAllStreams;
  }
  positions_ = std::move(positions);
  dirty_ |= kPositions;
  bounds_ = positions_.empty() ? Bounds{} : bounds;
}

template <class T>
bool Mesh::CheckStream(const std::vector<T>& stream, const char* name) const {
  // An empty stream is accepted, which is how a caller removes one.
  if (stream.empty() || stream.size() == positions_.size()) return true;
  Log::Error(Cat("Mesh: ", stream.size(), " ", name, " for ", positions_.size(), " vertices; kept the previous ones"));
  return false;
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
  if (!CheckStream(uv, "texture coordinates")) return;
  uv_ = std::move(uv);
  dirty_ |= kUv;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!CheckStream(normals, "normals")) return;
  normals_ = std::move(normals);
  dirty_ |= kNormals;
}

void Mesh::SetColors(std::vector<Color32> colors) {
  if (!CheckStream(colors, "colours")) return;
  colors_ = std::move(colors);
  dirty_ |= kColors;
}

void Mesh::SetColors(const std::vector<glm::vec4>& colors) {
  std::vector<Color32> packed(colors.size());
  std::transform(colors.begin(), colors.end(), packed.begin(), Color32::FromVec4);
  SetColors(std::move(packed));
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 0) {
    Log::Error(Cat("Mesh: sub-mesh count ", count, " is negative; kept ", subMeshes_.size()));
    return;
  }
  subMeshes_.resize(static_cast<size_t>(count));
  dirty_ |= kIndices;
}

// Every check comes before the move, so a refused call leaves the old triangles in place. With 4
// vertices the highest index allowed is 3; a higher one would make the GPU read beyond the vertex
// data.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    Log::Error(Cat("Mesh: no sub-mesh ", subMesh, " (the mesh has ", SubMeshCount(), ")"));
    return false;
  }
  if (indices.size() % 3 != 0) {
    Log::Error(Cat("Mesh: ", indices.size(), " indices for sub-mesh ", subMesh, " are not whole triangles"));
    return false;
  }
  const auto past = std::find_if(indices.begin(), indices.end(), [&](uint32_t i) { return i >= positions_.size(); });
  if (past != indices.end()) {
    Log::Error(Cat("Mesh: index ", *past, " in sub-mesh ", subMesh, " is past the ", positions_.size(), " vertices"));
    return false;
  }
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  dirty_ |= kIndices;
  return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // Returns a reference, so the empty result has to be an object that outlives the call.
  if (subMesh < 0 || subMesh >= SubMeshCount()) return kNoTriangles;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::Clear() {
  positions_.clear();
  uv_.clear();
  normals_.clear();
  colors_.clear();
  // One empty sub-mesh remains, so SetTriangles for sub-mesh 0 works right after clearing.
  subMeshes_.assign(1, {});
  bounds_ = Bounds{};
  dirty_ = kAllStreams;
}

MeshStreams Mesh::TakeStreams() {
  MeshStreams streams{std::move(positions_), std::move(uv_), std::move(normals_), std::move(colors_),
                      std::move(subMeshes_)};
  // Moved-from vectors have no specified content, so Clear brings the mesh back to a known empty
  // state.
  Clear();
  return streams;
}

// The bits of inputs are attribute locations: 0b0101 asks for positions and normals. Returns 0
// without a context or without vertices.
unsigned Mesh::GlVertexArray(unsigned inputs) {
  const unsigned generation = gl::Generation();
  if (generation == 0) return 0;
  if (gpu_.generation != generation) {  // a first upload, or the old context is gone with its names
    // The old names are forgotten, not deleted: in the new context the same numbers could belong
    // to other objects.
    gpu_ = Gpu{};
    gpu_.generation = generation;
    dirty_ = kAllStreams;
  }
  if (!gpu_.vertexArray) {
    glGenVertexArrays(1, &gpu_.vertexArray);
    glGenBuffers(kStreamCount, gpu_.buffers.data());
    glBindVertexArray(gpu_.vertexArray);
    // The vertex array remembers its index buffer, so binding it once is enough for the later
    // uploads and draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.buffers[4]);
  }
  // An empty stream costs nothing to send: only its attribute is switched off.
  const auto wants = [inputs](Attribute attribute, const auto& stream) {
    return (inputs >> attribute & 1u) != 0 || stream.empty();
  };
  const unsigned wanted = kPositions | kIndices | (wants(kUvAttribute, uv_) ? kUv : 0u) |
                          (wants(kNormalAttribute, normals_) ? kNormals : 0u) |
                          (wants(kColorAttribute, colors_) ? kColors : 0u);
  if (const unsigned upload = dirty_ & wanted) {
    glBindVertexArray(gpu_.vertexArray);
    // A changed stream left out would otherwise feed its old data to a later program.
    for (const auto& [stream, attribute] : {std::pair{kUv, kUvAttribute}, std::pair{kNormals, kNormalAttribute},
                                           std::pair{kColors, kColorAttribute}})
      if (dirty_ & ~wanted & stream) glDisableVertexAttribArray(attribute);
    if (upload & kPositions) UploadAttribute(gpu_.buffers[0], positions_, kPositionAttribute, 3, GL_FLOAT, false);
    if (upload & kUv) UploadAttribute(gpu_.buffers[1], uv_, kUvAttribute, 2, GL_FLOAT, false);
    if (upload & kNormals) UploadAttribute(gpu_.buffers[2], normals_, kNormalAttribute, 3, GL_FLOAT, false);
    if (upload & kColors) UploadAttribute(gpu_.buffers[3], colors_, kColorAttribute, 4, GL_UNSIGNED_BYTE, true);
    if (upload & kIndices) {
      // All sub-meshes share one index buffer, laid end to end. Lists of 6 and 3 indices give the
      // ranges {0, 6} and {6, 3}, and 9 indices take 36 bytes.
      gpu_.ranges.clear();
      size_t total = 0;
      for (const auto& triangles : subMeshes_) {
        gpu_.ranges.push_back({total, triangles.size()});
        total += triangles.size();
      }
      const auto bytes = static_cast<GLsizeiptr>(total * sizeof(uint32_t));
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
      for (size_t i = 0; i < subMeshes_.size(); ++i)
        if (!subMeshes_[i].empty())
          glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(gpu_.ranges[i].offset * sizeof(uint32_t)),
                          static_cast<GLsizeiptr>(subMeshes_[i].size() * sizeof(uint32_t)), subMeshes_[i].data());
      gl::FrameCounters().uploadedBytes += static_cast<size_t>(bytes);
    }
    // Streams skipped because this shader does not read them stay dirty, and are uploaded once a
    // shader asks for them.
    dirty_ &= ~upload;
  }
  return positions_.empty() ? 0 : gpu_.vertexArray;
}

// Describes the indices last uploaded, not those set since, so GlVertexArray has to run first.
Mesh::IndexRange Mesh::GlSubMeshRange(int subMesh) const {
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= gpu_.ranges.size()) return {};
  return gpu_.ranges[static_cast<size_t>(subMesh)];
}

}  // namespace engine
