#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineTask {
  Ref<Component> owner;
  Routine::Handle top;
  std::coroutine_handle<> current;  // innermost suspended routine
  Wait wait = Wait::Nothing;
  float resumeTime = 0;
  long long suspendedAt = 0;  // frame or physics step when it suspended
  bool done = false;
};

// Runs routines and delayed calls at fixed points of the frame (see Engine::Frame).
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  void Invoke(Component& owner, std::function<void()> call, float delay);
  void CancelInvoke(const Component& owner);

  void AfterPhysicsStep();  // routines waiting for a physics step
  void AfterUpdate();       // routines waiting a frame or seconds, then due delayed calls
  void AtEndOfFrame();      // routines waiting for the end of the frame
  void Clear();

  size_t RoutineCount() const;

 private:
  friend void detail::Suspend(RoutineTask*, std::coroutine_handle<>, Wait, float);
  void ResumeWaiting(Wait wait, const std::function<bool(const RoutineTask&)>& ready);
  void Resume(RoutineTask& task);
  void DropFinished();

  struct DelayedCall {
    Ref<Component> owner;
    const Component* ownerKey;
    float dueTime;
    std::function<void()> call;
  };
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<DelayedCall> calls_;
  int resuming_ = 0;  // finished tasks are dropped only outside resumption
};

}  // namespace engine
