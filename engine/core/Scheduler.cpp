/*
 * Keeps suspended coroutines and timed callbacks, each tied to a component, and continues them
 * when the frame reaches the right point. Start runs a routine at once up to its first wait. There
 * detail::Suspend notes in the task what it waits for, and the later passes compare that note with
 * the clock to pick what to resume. Ending or stopping a task only marks it done; DropFinished
 * destroys its coroutine once no resume is on the stack.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested routine passes control straight to the one awaiting it; only a routine without a
  // continuation ends the task and returns to Resume.
  if (p.continuation) return p.continuation;
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

void detail::Suspend(RoutineTask* task, std::coroutine_handle<> current, Wait wait, float seconds) {
  task->current = current;
  task->wait = wait;
  task->resumeTime = Time::Now() + seconds;
  task->suspendedAt = wait == Wait::PhysicsStep ? Time::PhysicsStepCount() : Time::FrameCount();
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (!owner.gameObject().ActiveInHierarchy()) {
    Log::Warning(Cat("A routine started on the inactive object ", owner.gameObject().Name(), " never runs"));
    handle.destroy();
    return;
  }
  auto task = std::make_unique<RoutineTask>();
  task->owner = &owner;
  task->top = handle;
  task->current = handle;
  handle.promise().task = task.get();
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  // The reference stays valid if the routine starts others and tasks_ reallocates, as the task
  // itself lives on the heap.
  Resume(ref);
  DropFinished();
}

void Scheduler::Resume(RoutineTask& task) {
  if (task.done) return;
  if (!task.owner) {
    task.done = true;
    return;
  }
  task.wait = Wait::Nothing;
  // A count, not a flag: a routine may start another, and the inner DropFinished must not destroy
  // a coroutine still running further out.
  ++resuming_;
  task.current.resume();
  --resuming_;
  if (task.done && task.top.promise().error) {
    try {
      std::rethrow_exception(task.top.promise().error);
    } catch (const std::exception& e) {
      Log::Error(Cat("Routine stopped by an error: ", e.what()));
    } catch (...) {
      Log::Error("Routine stopped by an unknown error");
    }
  }
}

void Scheduler::ResumeWaiting(Wait wait, const std::function<bool(const RoutineTask&)>& ready) {
  // Routines started while resuming are appended and wait for the next pass.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (!task.done && task.wait == wait && ready(task)) Resume(task);
  }
  DropFinished();
}

void Scheduler::AfterPhysicsStep() {
  const long long step = Time::PhysicsStepCount();
  // Strictly less, so a routine that suspends during step 7 resumes after step 8.
  ResumeWaiting(Wait::PhysicsStep, [step](const RoutineTask& t) { return t.suspendedAt < step; });
}

void Scheduler::AfterUpdate() {
  const long long frame = Time::FrameCount();
  ResumeWaiting(Wait::Frame, [frame](const RoutineTask& t) { return t.suspendedAt < frame; });
  const float now = Time::Now();
  ResumeWaiting(Wait::Seconds, [now](const RoutineTask& t) { return now >= t.resumeTime; });

  std::vector<DelayedCall> due;
  // Due calls are moved out before any runs, so a call may itself use Invoke; what it adds waits
  // for the next AfterUpdate, even with no delay.
  std::erase_if(calls_, [&](DelayedCall& c) {
    if (!c.owner) return true;
    if (now < c.dueTime) return false;
    due.push_back(std::move(c));
    return true;
  });
  // The owner is checked again because an earlier call may have destroyed it.
  for (DelayedCall& c : due)
    if (c.owner) c.call();
}

void Scheduler::AtEndOfFrame() {
  const long long frame = Time::FrameCount();
  // Equality counts here: a wait begun in frame 7 ends with frame 7.
  ResumeWaiting(Wait::EndOfFrame, [frame](const RoutineTask& t) { return t.suspendedAt <= frame; });
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& task : tasks_)
    if (task->owner.Get() == &owner || task->owner.IsDestroyed()) task->done = true;
}

void Scheduler::Invoke(Component& owner, std::function<void()> call, float delay) {
  calls_.push_back({&owner, &owner, Time::Now() + delay, std::move(call)});
}

void Scheduler::CancelInvoke(const Component& owner) {
  std::erase_if(calls_, [&](const DelayedCall& c) { return c.ownerKey == &owner; });
}

void Scheduler::DropFinished() {
  if (resuming_ > 0) return;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
    if (!t->done && t->owner) return false;
    t->top.destroy();
    return true;
  });
}

void Scheduler::Clear() {
  for (auto& task : tasks_) task->top.destroy();
  tasks_.clear();
  calls_.clear();
}

size_t Scheduler::RoutineCount() const { return tasks_.size(); }

}  // namespace engine
