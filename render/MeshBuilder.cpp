#include "render/MeshBuilder.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/gfx/Mesh.h"

namespace render {

namespace {

// Catches indices of a negative atlas, which no sub-mesh draws.
std::vector<uint32_t>& Discarded() {
  static std::vector<uint32_t> discarded;
  discarded.clear();
  return discarded;
}

// Hands the stream's contents over and takes `room` in exchange, emptied, with at least as much space as the
// contents needed.
template <class T>
std::vector<T> Exchange(std::vector<T>& stream, std::vector<T>&& room) {
  std::vector<T> contents = std::exchange(stream, std::move(room));
  stream.clear();
  stream.reserve(contents.size());
  return contents;
}

}  // namespace

void MeshBuilder::AddIndices(int materialIndex, std::span<const int32_t> indices) {
  const auto n = static_cast<int32_t>(vertices_.size());
  std::vector<uint32_t>& list = GetIndices(materialIndex);
  for (const int32_t i : indices) list.push_back(static_cast<uint32_t>(i + n));
}

std::vector<uint32_t>& MeshBuilder::GrowIndices(int index) {
  if (index < 0) {
    engine::Log::Error(engine::Cat("MeshBuilder: atlas index ", index, " is negative; its faces are not drawn"));
    return Discarded();
  }
  indices_.resize(static_cast<size_t>(index) + 1);
  return indices_.back();
}

void MeshBuilder::Clear() {
  vertices_.clear();
  uv_.clear();
  normals_.clear();
  colors_.clear();
  for (auto& list : indices_) list.clear();
}

std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) {
  if (vertices_.empty()) return nullptr;
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  // The mesh's old storage becomes the builder's for the next build.
  engine::MeshStreams old = mesh->TakeStreams();
  mesh->SetVertices(Exchange(vertices_, std::move(old.positions)), bounds_);
  mesh->SetColors(Exchange(colors_, std::move(old.colors)));
  mesh->SetNormals(Exchange(normals_, std::move(old.normals)));
  mesh->SetUv(Exchange(uv_, std::move(old.uv)));
  mesh->SetSubMeshCount(static_cast<int>(indices_.size()));
  old.subMeshes.resize(indices_.size());
  for (size_t i = 0; i < indices_.size(); ++i)
    mesh->SetTriangles(Exchange(indices_[i], std::move(old.subMeshes[i])), static_cast<int>(i));
  return mesh;
}

}  // namespace render
