#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/GridIndexError.h"
#include "world/Vector2i.h"

namespace world {

// A dense grid of owned elements over the box min <= pos < max, which grows to take in any position
// written through AddOrReplace or GetInstance. An empty grid has min = max = zero.
template <class T>
class List2D {
 public:
  List2D() = default;
  List2D(List2D&&) noexcept = default;
  List2D& operator=(List2D&&) noexcept = default;

  bool IsCorrectIndex(int32_t x, int32_t y) const {
    return static_cast<uint32_t>(WrappingSub(x, min_.x)) < static_cast<uint32_t>(size_.x) &&
           static_cast<uint32_t>(WrappingSub(y, min_.y)) < static_cast<uint32_t>(size_.y);
  }
  bool IsCorrectIndex(const Vector2i& pos) const { return IsCorrectIndex(pos.x, pos.y); }

  // pos must be inside, else GridIndexError.
  T* Get(int32_t x, int32_t y) const { return list_[Index(x, y)].get(); }
  T* Get(const Vector2i& pos) const { return Get(pos.x, pos.y); }
  T* Set(std::unique_ptr<T> obj, int32_t x, int32_t y) {
    std::unique_ptr<T>& slot = list_[Index(x, y)];
    slot = std::move(obj);
    return slot.get();
  }
  T* Set(std::unique_ptr<T> obj, const Vector2i& pos) { return Set(std::move(obj), pos.x, pos.y); }

  // The element at pos, or null when pos is outside or holds none.
  T* SafeGet(int32_t x, int32_t y) const { return IsCorrectIndex(x, y) ? list_[Offset(x, y)].get() : nullptr; }
  T* SafeGet(const Vector2i& pos) const { return SafeGet(pos.x, pos.y); }

  // Grows the bounds exactly to take in pos, then stores obj there.
  T* AddOrReplace(std::unique_ptr<T> obj, int32_t x, int32_t y) {
    const Vector2i pos(x, y);
    const Vector2i newMin = Vector2i::Min(min_, pos);
    const Vector2i newMax = Vector2i::Max(max_, pos + Vector2i::one);
    if (newMin != min_ || newMax != max_) Resize(newMin, newMax);
    return Set(std::move(obj), x, y);
  }
  T* AddOrReplace(std::unique_ptr<T> obj, const Vector2i& pos) { return AddOrReplace(std::move(obj), pos.x, pos.y); }

  // The element at pos, created with its default constructor when missing.
  T& GetInstance(int32_t x, int32_t y) {
    if (T* existing = SafeGet(x, y)) return *existing;
    return *AddOrReplace(std::make_unique<T>(), x, y);
  }
  T& GetInstance(const Vector2i& pos) { return GetInstance(pos.x, pos.y); }

  const Vector2i& GetMin() const { return min_; }
  const Vector2i& GetMax() const { return max_; }
  Vector2i GetSize() const { return size_; }

 private:
  size_t Offset(int32_t x, int32_t y) const {
    return static_cast<size_t>(y - min_.y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x - min_.x);
  }
  size_t Index(int32_t x, int32_t y) const {
    if (!IsCorrectIndex(x, y)) GridIndexError::Throw("List2D", {x, y});
    return Offset(x, y);
  }

  // newMin..newMax contains the old bounds.
  void Resize(const Vector2i& newMin, const Vector2i& newMax) {
    std::vector<std::unique_ptr<T>> old = std::move(list_);
    const Vector2i oldMin = min_, oldMax = max_, oldSize = size_;
    min_ = newMin;
    max_ = newMax;
    size_ = newMax - newMin;
    list_ = std::vector<std::unique_ptr<T>>(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y));
    for (int32_t x = oldMin.x; x < oldMax.x; ++x)
      for (int32_t y = oldMin.y; y < oldMax.y; ++y)
        list_[Offset(x, y)] = std::move(old[static_cast<size_t>(y - oldMin.y) * static_cast<size_t>(oldSize.x) +
                                            static_cast<size_t>(x - oldMin.x)]);
  }

  std::vector<std::unique_ptr<T>> list_;  // [y - min.y][x - min.x]
  Vector2i min_;
  Vector2i max_;
  Vector2i size_;
};

}  // namespace world
