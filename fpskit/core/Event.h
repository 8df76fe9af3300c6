#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace fpskit {

namespace detail {
template <class M>
struct MemberOwner;
template <class C, class R, class... P>
struct MemberOwner<R (C::*)(P...)> {
  using type = C;
};
}  // namespace detail

// A multicast list of handlers, each a member function bound to its target object; a handler is
// identified by that pair, so removing needs the same target and the same method. For use on the
// main thread: a publish calls the list as it was when the publish began, so handlers may add or
// remove handlers (themselves included) while it runs. A handler whose target is an engine object
// that has been destroyed stays listed but is no longer called.
template <class... Args>
class Event {
 public:
  template <auto Method>
  using Target = typename detail::MemberOwner<decltype(Method)>::type;

  // Adding a handler twice lists it twice.
  template <auto Method>
  void Add(Target<Method>& target) {
    Replace([&](List& list) { list.push_back(Bind<Method>(target)); });
  }
  // Removes the last listing of that handler; one that is not listed is ignored.
  template <auto Method>
  void Remove(Target<Method>& target) {
    const Handler handler = Bind<Method>(target);
    for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it)
      if (it->target == handler.target && it->call == handler.call) {
        const auto at = std::next(it).base() - handlers_->begin();
        Replace([&](List& list) { list.erase(list.begin() + at); });
        return;
      }
  }

  // Calls the handlers in the order they were added. A handler that throws ends the publish: the
  // exception is swallowed and the handlers after it are skipped. True when there was at least one
  // handler and none threw.
  bool Publish(Args... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if (snapshot->empty()) return false;
    try {
      for (const Handler& handler : *snapshot)
        if (!handler.watched || handler.life) handler.call(handler.target, args...);
    } catch (...) {
      return false;
    }
    return true;
  }

 private:
  struct Handler {
    void* target;
    void (*call)(void*, Args...);
    bool watched;  // the target is an engine object, seen through `life`
    engine::Ref<const engine::Object> life;
  };
  using List = std::vector<Handler>;

  template <auto Method>
  static void Call(void* target, Args... args) {
    (static_cast<Target<Method>*>(target)->*Method)(args...);
  }
  template <auto Method>
  static Handler Bind(Target<Method>& target) {
    static_assert(std::is_invocable_v<decltype(Method), Target<Method>&, Args...>,
                  "the method does not take the event's arguments");
    using T = Target<Method>;
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return {&target, &Call<Method>, true, static_cast<const engine::Object*>(&target)};
    else
      return {&target, &Call<Method>, false, nullptr};
  }
  template <class Edit>
  void Replace(Edit edit) {
    auto list = std::make_shared<List>(*handlers_);
    edit(*list);
    handlers_ = std::move(list);
  }

  std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
};

}  // namespace fpskit
