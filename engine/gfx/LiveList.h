#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Engine-internal: the live objects of one type (components from enable to disable), added and removed in
// constant time (order is not kept). Each object holds a Slot; copies start unlisted.
template <class T>
class LiveList {
 public:
  class Slot {
   public:
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) { return *this; }

   private:
    friend class LiveList;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t index_ = kNone;
  };

  void Add(T& item, Slot& slot) {
    if (slot.index_ != Slot::kNone) return;
    slot.index_ = items_.size();
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  void Remove(Slot& slot) {
    const size_t i = slot.index_;
    if (i == Slot::kNone) return;
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    slots_[i]->index_ = i;
    items_.pop_back();
    slots_.pop_back();
    slot.index_ = Slot::kNone;
  }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<Slot*> slots_;
};

}  // namespace engine
