#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/GridIndexError.h"
#include "world/Vector3i.h"

namespace world {

// A dense grid of owned elements over the box min <= pos < max, which grows to take in any position
// written through AddOrReplace or GetInstance. An empty grid has min = max = zero.
template <class T>
class List3D {
 public:
  List3D() = default;
  List3D(const Vector3i& min, const Vector3i& max)
      : list_(Volume(max - min)), min_(min), max_(max), size_(max - min), layer_(Layer(size_)) {}
  List3D(List3D&&) noexcept = default;
  List3D& operator=(List3D&&) noexcept = default;

  bool IsCorrectIndex(int32_t x, int32_t y, int32_t z) const {
    return static_cast<uint32_t>(WrappingSub(x, min_.x)) < static_cast<uint32_t>(size_.x) &&
           static_cast<uint32_t>(WrappingSub(y, min_.y)) < static_cast<uint32_t>(size_.y) &&
           static_cast<uint32_t>(WrappingSub(z, min_.z)) < static_cast<uint32_t>(size_.z);
  }
  bool IsCorrectIndex(const Vector3i& pos) const { return IsCorrectIndex(pos.x, pos.y, pos.z); }

  // pos must be inside, else GridIndexError.
  T* Get(int32_t x, int32_t y, int32_t z) const { return list_[Index(x, y, z)].get(); }
  T* Get(const Vector3i& pos) const { return Get(pos.x, pos.y, pos.z); }
  T* Set(std::unique_ptr<T> obj, int32_t x, int32_t y, int32_t z) {
    std::unique_ptr<T>& slot = list_[Index(x, y, z)];
    slot = std::move(obj);
    return slot.get();
  }
  T* Set(std::unique_ptr<T> obj, const Vector3i& pos) { return Set(std::move(obj), pos.x, pos.y, pos.z); }

  // The element at pos, or null when pos is outside or holds none.
  T* SafeGet(int32_t x, int32_t y, int32_t z) const {
    return IsCorrectIndex(x, y, z) ? list_[Offset(min_, size_, layer_, x, y, z)].get() : nullptr;
  }
  T* SafeGet(const Vector3i& pos) const { return SafeGet(pos.x, pos.y, pos.z); }

  // Grows the bounds exactly to take in pos, then stores obj there.
  T* AddOrReplace(std::unique_ptr<T> obj, int32_t x, int32_t y, int32_t z) {
    const Vector3i pos(x, y, z);
    const Vector3i newMin = Vector3i::Min(min_, pos);
    const Vector3i newMax = Vector3i::Max(max_, pos + Vector3i::one);
    if (newMin != min_ || newMax != max_) Resize(newMin, newMax);
    return Set(std::move(obj), x, y, z);
  }
  T* AddOrReplace(std::unique_ptr<T> obj, const Vector3i& pos) {
    return AddOrReplace(std::move(obj), pos.x, pos.y, pos.z);
  }

  // The element at pos, created with its default constructor when missing.
  T& GetInstance(int32_t x, int32_t y, int32_t z) {
    if (T* existing = SafeGet(x, y, z)) return *existing;
    return *AddOrReplace(std::make_unique<T>(), x, y, z);
  }
  T& GetInstance(const Vector3i& pos) { return GetInstance(pos.x, pos.y, pos.z); }

  const Vector3i& GetMin() const { return min_; }
  const Vector3i& GetMax() const { return max_; }
  Vector3i GetSize() const { return size_; }
  int32_t GetMinX() const { return min_.x; }
  int32_t GetMinY() const { return min_.y; }
  int32_t GetMinZ() const { return min_.z; }
  int32_t GetMaxX() const { return max_.x; }
  int32_t GetMaxY() const { return max_.y; }
  int32_t GetMaxZ() const { return max_.z; }

 private:
  static size_t Volume(const Vector3i& size) {
    return static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(size.z);
  }
  static size_t Layer(const Vector3i& size) { return static_cast<size_t>(size.x) * static_cast<size_t>(size.y); }
  // Two independent products keep the index short for the map's per-cell reads.
  static size_t Offset(const Vector3i& min, const Vector3i& size, size_t layer, int32_t x, int32_t y, int32_t z) {
    return static_cast<size_t>(z - min.z) * layer + static_cast<size_t>(y - min.y) * static_cast<size_t>(size.x) +
           static_cast<size_t>(x - min.x);
  }
  size_t Index(int32_t x, int32_t y, int32_t z) const {
    if (!IsCorrectIndex(x, y, z)) GridIndexError::Throw("List3D", {x, y, z});
    return Offset(min_, size_, layer_, x, y, z);
  }

  // newMin..newMax contains the old bounds.
  void Resize(const Vector3i& newMin, const Vector3i& newMax) {
    std::vector<std::unique_ptr<T>> old = std::move(list_);
    const Vector3i oldMin = min_, oldMax = max_, oldSize = size_;
    const size_t oldLayer = layer_;
    min_ = newMin;
    max_ = newMax;
    size_ = newMax - newMin;
    layer_ = Layer(size_);
    list_ = std::vector<std::unique_ptr<T>>(Volume(size_));
    for (int32_t x = oldMin.x; x < oldMax.x; ++x)
      for (int32_t y = oldMin.y; y < oldMax.y; ++y)
        for (int32_t z = oldMin.z; z < oldMax.z; ++z)
          list_[Offset(min_, size_, layer_, x, y, z)] = std::move(old[Offset(oldMin, oldSize, oldLayer, x, y, z)]);
  }

  std::vector<std::unique_ptr<T>> list_;  // [z - min.z][y - min.y][x - min.x]
  Vector3i min_;
  Vector3i max_;
  Vector3i size_;
  size_t layer_ = 0;  // size.x * size.y
};

}  // namespace world
