#pragma once
#include <memory>

namespace blocks {

class BlockSet;

// The side of a component that holds a block set, or blocks of one, and must let go of them when the set's file
// is read again. A reloader finds live holders among the scene's components.
class BlockSetHolder {
 public:
  // The set whose blocks this holder uses now; null when none.
  virtual const BlockSet* HeldBlockSet() const = 0;
  // `fresh` replaces `old`, which stays alive during the call: a block found in `old` by index or by name is
  // looked up again in `fresh` the same way.
  virtual void SwapBlockSet(const BlockSet& old, const std::shared_ptr<BlockSet>& fresh) = 0;

 protected:
  ~BlockSetHolder() = default;
};

}  // namespace blocks
