#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "world/Vector3i.h"

namespace world {

// Owned elements at any integer positions, kept in pages of 16×16×16 positions (16×1×16 when kYBits is 0) that
// exist only where an element was added: memory follows the elements, wherever they lie. Pages are found by hash,
// with no read cache: a cache's stores cost more than they save where reads cross page borders.
template <class T, int kYBits = 4>
class SparseList3D {
 public:
  SparseList3D() = default;
  SparseList3D(SparseList3D&&) noexcept = default;
  SparseList3D& operator=(SparseList3D&&) noexcept = default;

  // The element at pos, or null when it holds none.
  T* SafeGet(int32_t x, int32_t y, int32_t z) const {
    const Page* page = FindPage(KeyOf(x, y, z));
    return page ? page->slots[Slot(x, y, z)].get() : nullptr;
  }
  T* SafeGet(const Vector3i& pos) const { return SafeGet(pos.x, pos.y, pos.z); }

  // Stores obj at pos, in place of what was there.
  T* AddOrReplace(std::unique_ptr<T> obj, int32_t x, int32_t y, int32_t z) {
    std::unique_ptr<T>& slot = PageInstance(KeyOf(x, y, z)).slots[Slot(x, y, z)];
    if (!slot && obj) Grow({x, y, z});
    if (slot && !obj) --count_;
    slot = std::move(obj);
    return slot.get();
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

  // Calls fn(pos, element) for every element, in no set order.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Entry& entry : table_)
      if (entry.page)
        for (size_t i = 0; i < kPageSlots; ++i)
          if (T* element = entry.page->slots[i].get()) fn(PositionOf(entry.key, i), *element);
  }
  // Every element's position, sorted by x, then y, then z.
  std::vector<Vector3i> SortedPositions() const {
    std::vector<Vector3i> positions;
    positions.reserve(count_);
    ForEach([&positions](const Vector3i& pos, const T&) { positions.push_back(pos); });
    std::sort(positions.begin(), positions.end(), [](const Vector3i& a, const Vector3i& b) {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return positions;
  }

  size_t GetCount() const { return count_; }
  // Bytes of the page tables, the elements aside.
  size_t GetPageBytes() const { return pageCount_ * sizeof(Page) + table_.capacity() * sizeof(Entry); }

  // The smallest box holding every element ever added (min <= pos < max); all zero while none was.
  const Vector3i& GetMin() const { return min_; }
  const Vector3i& GetMax() const { return max_; }
  Vector3i GetSize() const { return max_ - min_; }
  int32_t GetMinX() const { return min_.x; }
  int32_t GetMinY() const { return min_.y; }
  int32_t GetMinZ() const { return min_.z; }
  int32_t GetMaxX() const { return max_.x; }
  int32_t GetMaxY() const { return max_.y; }
  int32_t GetMaxZ() const { return max_.z; }

 private:
  static constexpr int kXZBits = 4;
  static constexpr size_t kPageSlots = size_t{1} << (2 * kXZBits + kYBits);
  struct Page {
    std::array<std::unique_ptr<T>, kPageSlots> slots;
  };

  static Vector3i KeyOf(int32_t x, int32_t y, int32_t z) { return {x >> kXZBits, y >> kYBits, z >> kXZBits}; }
  static size_t Slot(int32_t x, int32_t y, int32_t z) {
    constexpr int32_t kXZMask = (1 << kXZBits) - 1, kYMask = (1 << kYBits) - 1;
    return static_cast<size_t>((z & kXZMask) << (kXZBits + kYBits) | (y & kYMask) << kXZBits | (x & kXZMask));
  }
  static Vector3i PositionOf(const Vector3i& key, size_t slot) {
    const auto i = static_cast<int32_t>(slot);
    return {WrappingAdd(WrappingShiftLeft(key.x, kXZBits), i & ((1 << kXZBits) - 1)),
            WrappingAdd(WrappingShiftLeft(key.y, kYBits), (i >> kXZBits) & ((1 << kYBits) - 1)),
            WrappingAdd(WrappingShiftLeft(key.z, kXZBits), i >> (kXZBits + kYBits))};
  }

  struct Entry {
    Vector3i key;
    std::unique_ptr<Page> page;  // null: a free entry
  };

  // Open addressing with linear probing; pages are never removed.
  size_t Home(const Vector3i& key) const {
    const uint64_t packed = static_cast<uint64_t>(static_cast<uint32_t>(key.x)) * 0x9E3779B97F4A7C15ull ^
                            static_cast<uint64_t>(static_cast<uint32_t>(key.y)) * 0xC2B2AE3D27D4EB4Full ^
                            static_cast<uint64_t>(static_cast<uint32_t>(key.z)) * 0x165667B19E3779F9ull;
    return static_cast<size_t>(packed >> 32) & (table_.size() - 1);
  }
  const Entry* FindEntry(const Vector3i& key) const {
    if (table_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
      const Entry& entry = table_[i];
      if (!entry.page) return nullptr;
      if (entry.key == key) return &entry;
    }
  }
  const Page* FindPage(const Vector3i& key) const {
    const Entry* entry = FindEntry(key);
    return entry ? entry->page.get() : nullptr;
  }
  Page& PageInstance(const Vector3i& key) {
    if (const Page* page = FindPage(key)) return const_cast<Page&>(*page);
    if (2 * (pageCount_ + 1) > table_.size()) Rehash(std::max<size_t>(8, 2 * table_.size()));
    Entry& entry = Insert(key, std::make_unique<Page>());
    ++pageCount_;
    return *entry.page;
  }
  Entry& Insert(const Vector3i& key, std::unique_ptr<Page> page) {
    size_t i = Home(key);
    while (table_[i].page) i = (i + 1) & (table_.size() - 1);
    table_[i] = {key, std::move(page)};
    return table_[i];
  }
  void Rehash(size_t size) {
    std::vector<Entry> old = std::exchange(table_, std::vector<Entry>(size));
    for (Entry& entry : old)
      if (entry.page) Insert(entry.key, std::move(entry.page));
  }
  void Grow(const Vector3i& pos) {
    if (count_++ == 0) {
      min_ = pos;
      max_ = pos + Vector3i::one;
    } else {
      min_ = Vector3i::Min(min_, pos);
      max_ = Vector3i::Max(max_, pos + Vector3i::one);
    }
  }
  std::vector<Entry> table_;  // size 0 or a power of two, at most half full
  size_t pageCount_ = 0;
  Vector3i min_;
  Vector3i max_;
  size_t count_ = 0;
};

}  // namespace world
