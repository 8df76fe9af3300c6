#include "render/MeshBuilder.h"

#include <algorithm>
#include <cstdint>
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
  shapes_.clear();
}

bool MeshBuilder::OrderShapes() {
  order_.clear();
  if (shapes_.empty() || shapes_.front().vertex != 0 || shapes_.front().color != 0) return false;
  if (!vertices_.empty() && colors_.size() != vertices_.size()) return false;
  std::vector<uint32_t> firstIndex(indices_.size(), UINT32_MAX);
  for (const Shape& shape : shapes_)
    if (shape.material >= 0)
      firstIndex[static_cast<size_t>(shape.material)] =
          std::min(firstIndex[static_cast<size_t>(shape.material)], shape.index);
  for (size_t m = 0; m < indices_.size(); ++m)
    if (!indices_[m].empty() && firstIndex[m] != 0) return false;  // triangles from outside any shape
  // A counting sort by atlas (none first), then facing.
  const auto key = [](const Shape& shape) {
    return static_cast<size_t>(std::max(shape.material, -1) + 1) * engine::kFacingCount +
           static_cast<size_t>(shape.facing);
  };
  std::vector<uint32_t> next((indices_.size() + 1) * engine::kFacingCount + 1, 0);
  for (const Shape& shape : shapes_) ++next[key(shape) + 1];
  for (size_t k = 1; k < next.size(); ++k) next[k] += next[k - 1];
  order_.resize(shapes_.size());
  for (uint32_t k = 0; k < shapes_.size(); ++k) order_[next[key(shapes_[k])]++] = k;
  return true;
}

std::shared_ptr<engine::Mesh> MeshBuilder::InShapeOrder(std::shared_ptr<engine::Mesh> mesh, engine::MeshStreams& old) {
  const size_t n = shapes_.size();
  const auto vertexEnd = [&](size_t k) { return k + 1 < n ? shapes_[k + 1].vertex : vertices_.size(); };
  // Where each shape's indices end in its list: where the next shape of its atlas starts.
  std::vector<uint32_t> indexEnd(n);
  std::vector<uint32_t> next(indices_.size());
  for (size_t m = 0; m < indices_.size(); ++m) next[m] = static_cast<uint32_t>(indices_[m].size());
  for (size_t k = n; k-- > 0;)
    if (const int m = shapes_[k].material; m >= 0)
      indexEnd[k] = std::exchange(next[static_cast<size_t>(m)], shapes_[k].index);

  const bool withUv = uv_.size() == vertices_.size(), withNormals = normals_.size() == vertices_.size();
  auto& positions = old.positions;
  auto& colors = old.colors;
  auto& uv = old.uv;
  auto& normals = old.normals;
  positions.clear();
  colors.clear();
  uv.clear();
  normals.clear();
  old.subMeshes.resize(indices_.size());
  for (auto& list : old.subMeshes) list.clear();
  std::vector<engine::FacingRuns> runs(indices_.size(), engine::FacingRuns{});
  for (const uint32_t k : order_) {
    const Shape& shape = shapes_[k];
    const size_t begin = shape.vertex, end = vertexEnd(k);
    const auto start = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), vertices_.begin() + begin, vertices_.begin() + end);
    colors.insert(colors.end(), colors_.begin() + begin, colors_.begin() + end);
    if (withUv) uv.insert(uv.end(), uv_.begin() + begin, uv_.begin() + end);
    if (withNormals) normals.insert(normals.end(), normals_.begin() + begin, normals_.begin() + end);
    if (shape.material < 0) continue;
    const auto m = static_cast<size_t>(shape.material);
    std::vector<uint32_t>& list = old.subMeshes[m];
    for (auto i = indices_[m].begin() + shape.index, last = indices_[m].begin() + indexEnd[k]; i != last; ++i)
      list.push_back(*i - shape.vertex + start);
    runs[m][static_cast<size_t>(shape.facing)] += indexEnd[k] - shape.index;
  }
  mesh->SetVertices(std::move(positions), bounds_);
  mesh->SetColors(std::move(colors));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uv));
  mesh->SetSubMeshCount(static_cast<int>(indices_.size()));
  for (size_t m = 0; m < indices_.size(); ++m) {
    mesh->SetTriangles(std::move(old.subMeshes[m]), static_cast<int>(m));
    mesh->SetFacingRuns(static_cast<int>(m), runs[m]);
  }
  Clear();
  return mesh;
}

std::vector<engine::Color32> MeshBuilder::ColorsInMeshOrder() {
  if (!OrderShapes()) return colors_;
  std::vector<engine::Color32> ordered;
  ordered.reserve(colors_.size());
  for (const uint32_t k : order_) {
    const size_t end = k + 1 < shapes_.size() ? shapes_[k + 1].color : colors_.size();
    ordered.insert(ordered.end(), colors_.begin() + shapes_[k].color, colors_.begin() + end);
  }
  return ordered;
}

void MeshBuilder::PlanInMeshOrder(std::vector<LightPlan::Part>& parts) {
  if (!OrderShapes()) return;
  // Each shape's parts, by their colours: every part lies within one shape.
  std::vector<uint32_t> firstPart(shapes_.size() + 1, static_cast<uint32_t>(parts.size()));
  size_t color = 0, p = 0;
  for (size_t k = 0; k < shapes_.size(); ++k) {
    for (; p < parts.size() && color < shapes_[k].color; ++p) color += parts[p].count;
    firstPart[k] = static_cast<uint32_t>(p);
  }
  orderedParts_.clear();
  for (const uint32_t k : order_)
    orderedParts_.insert(orderedParts_.end(), parts.begin() + firstPart[k], parts.begin() + firstPart[k + 1]);
  parts.swap(orderedParts_);
}

std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) {
  if (vertices_.empty()) {
    shapes_.clear();
    return nullptr;
  }
  if (!mesh) mesh = std::make_shared<engine::Mesh>();
  engine::MeshStreams old = mesh->TakeStreams();
  if (OrderShapes()) return InShapeOrder(std::move(mesh), old);
  // The mesh's old storage becomes the builder's for the next build.
  mesh->SetVertices(Exchange(vertices_, std::move(old.positions)), bounds_);
  mesh->SetColors(Exchange(colors_, std::move(old.colors)));
  mesh->SetNormals(Exchange(normals_, std::move(old.normals)));
  mesh->SetUv(Exchange(uv_, std::move(old.uv)));
  mesh->SetSubMeshCount(static_cast<int>(indices_.size()));
  old.subMeshes.resize(indices_.size());
  for (size_t i = 0; i < indices_.size(); ++i)
    mesh->SetTriangles(Exchange(indices_[i], std::move(old.subMeshes[i])), static_cast<int>(i));
  shapes_.clear();
  return mesh;
}

}  // namespace render
