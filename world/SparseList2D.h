#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "world/SparseList3D.h"
#include "world/Vector2i.h"

namespace world {

// SparseList3D for positions (x, y) of a plane, in pages of 16×16.
template <class T>
class SparseList2D {
 public:
  T* SafeGet(int32_t x, int32_t y) const { return list_.SafeGet(x, 0, y); }
  T* SafeGet(const Vector2i& pos) const { return SafeGet(pos.x, pos.y); }
  T* AddOrReplace(std::unique_ptr<T> obj, int32_t x, int32_t y) { return list_.AddOrReplace(std::move(obj), x, 0, y); }
  T& GetInstance(int32_t x, int32_t y) { return list_.GetInstance(x, 0, y); }
  T& GetInstance(const Vector2i& pos) { return GetInstance(pos.x, pos.y); }

  // Calls fn(pos, element) for every element, in no set order.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    list_.ForEach([&fn](const Vector3i& pos, T& element) { fn(Vector2i(pos.x, pos.z), element); });
  }
  size_t GetCount() const { return list_.GetCount(); }
  size_t GetPageBytes() const { return list_.GetPageBytes(); }
  Vector2i GetMin() const { return {list_.GetMinX(), list_.GetMinZ()}; }
  Vector2i GetMax() const { return {list_.GetMaxX(), list_.GetMaxZ()}; }

 private:
  SparseList3D<T, 0> list_;
};

}  // namespace world
