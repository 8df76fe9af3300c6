#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event of an ad: handlers are added and removed one by one, and every handler added
// runs on each raise, in the order added. A handler added twice runs twice.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void Raise(Args... args) const {
    const std::vector<Entry> current = handlers_;  // a handler may add or remove handlers
    for (const Entry& e : current) e.handler(args...);
  }
  int Count() const { return static_cast<int>(handlers_.size()); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace engine
