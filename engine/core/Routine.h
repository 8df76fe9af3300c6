#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for.
enum class Wait { Nothing, Frame, EndOfFrame, PhysicsStep, Seconds };

struct RoutineTask;

// A routine that runs across frames: a coroutine returning Routine, started with
// Component::StartRoutine. Inside it:
//   co_await NextFrame{};        resumes in the next frame, after Update
//   co_await NextFrameUnless{b}; the same, or goes straight on when b is true
//   co_await EndOfFrame{};       resumes at the end of this frame, after GUI and rendering
//   co_await NextPhysicsStep{};  resumes after the next physics step
//   co_await Seconds{1.5f};      resumes after that much game time, checked after Update
//   co_await OtherRoutine();     runs the other routine and resumes when it has finished
class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it inside the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().task = parent.promise().task;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
void Suspend(RoutineTask* task, std::coroutine_handle<> current, Wait wait, float seconds);
}

template <Wait kind>
struct WaitFor {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h.promise().task, h, kind, seconds); }
  void await_resume() const noexcept {}
};
using NextFrame = WaitFor<Wait::Frame>;
using EndOfFrame = WaitFor<Wait::EndOfFrame>;
using NextPhysicsStep = WaitFor<Wait::PhysicsStep>;
// Resumes in the next frame as NextFrame does, or goes straight on when `goOn` is true.
struct NextFrameUnless {
  bool goOn = false;
  bool await_ready() const noexcept { return goOn; }
  void await_suspend(Routine::Handle h) const { detail::Suspend(h.promise().task, h, Wait::Frame, 0.0f); }
  void await_resume() const noexcept {}
};
struct Seconds : WaitFor<Wait::Seconds> {
  explicit Seconds(float s) : WaitFor{s} {}
};

}  // namespace engine
