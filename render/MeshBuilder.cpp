#include "render/MeshBuilder.h"

#include <algorithm>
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

template <class T>
void MoveOver(std::vector<T>& from, std::vector<T>& to) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

}  // namespace

void MeshBuilder::AddGroups(size_t group, int materialIndex) {
  groups_.resize(group + 1);
  if (materialIndex >= 0) GetIndices(materialIndex);
}

void MeshBuilder::FinishShapes() {
  if (shape_ < 0) return;
  shape_ = -1;
  // What came before the shapes draws whichever way it faces.
  runs_.assign(indices_.size(), engine::FacingRuns{});
  for (size_t m = 0; m < indices_.size(); ++m)
    runs_[m][static_cast<size_t>(engine::Facing::kAny)] = static_cast<uint32_t>(indices_[m].size());
  for (size_t group = 0; group < groups_.size(); ++group) {
    ShapeGroup& shape = groups_[group];
    const auto offset = static_cast<uint32_t>(main_.vertices.size());
    MoveOver(shape.streams.vertices, main_.vertices);
    MoveOver(shape.streams.uv, main_.uv);
    MoveOver(shape.streams.normals, main_.normals);
    MoveOver(shape.streams.colors, main_.colors);
    if (lightPlan_) MoveOver(shape.parts, lightPlan_->parts);
    const auto material = static_cast<int>(group / engine::kFacingCount) - 1;
    if (material >= 0 && !shape.indices.empty()) {
      std::vector<uint32_t>& list = indices_[static_cast<size_t>(material)];
      const size_t at = list.size();
      list.resize(at + shape.indices.size());
      std::transform(shape.indices.begin(), shape.indices.end(), list.begin() + static_cast<std::ptrdiff_t>(at),
                     [offset](uint32_t i) { return i + offset; });
      runs_[static_cast<size_t>(material)][group % engine::kFacingCount] += static_cast<uint32_t>(shape.indices.size());
    }
    shape.indices.clear();
    shape.parts.clear();
  }
}

void MeshBuilder::AddIndices(int materialIndex, std::span<const int32_t> indices) {
  const auto n = static_cast<int32_t>(Current().vertices.size());
  std::vector<uint32_t>& list = ListFor(materialIndex);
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
  main_.vertices.clear();
  main_.uv.clear();
  main_.normals.clear();
  main_.colors.clear();
  for (auto& list : indices_) list.clear();
  for (ShapeGroup& group : groups_) {
    group.streams.vertices.clear();
    group.streams.uv.clear();
    group.streams.normals.clear();
    group.streams.colors.clear();
    group.indices.clear();
    group.parts.clear();
  }
  shape_ = -1;
  runs_.clear();
  hasBounds_ = false;
}

std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) {
  FinishShapes();
  if (main_.vertices.empty()) {
    Clear();
    return nullptr;
  }
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  // The mesh's old storage becomes the builder's for the next build.
  engine::MeshStreams old = mesh->TakeStreams();
  mesh->SetVertices(Exchange(main_.vertices, std::move(old.positions)), bounds_);
  mesh->SetColors(Exchange(main_.colors, std::move(old.colors)));
  mesh->SetNormals(Exchange(main_.normals, std::move(old.normals)));
  mesh->SetUv(Exchange(main_.uv, std::move(old.uv)));
  mesh->SetSubMeshCount(static_cast<int>(indices_.size()));
  old.subMeshes.resize(indices_.size());
  for (size_t i = 0; i < indices_.size(); ++i) {
    mesh->SetTriangles(Exchange(indices_[i], std::move(old.subMeshes[i])), static_cast<int>(i));
    if (i < runs_.size()) mesh->SetFacingRuns(static_cast<int>(i), runs_[i]);
  }
  runs_.clear();
  hasBounds_ = false;
  return mesh;
}

}  // namespace render
