/*
 * Works out whether a component is live, from its enabled flag, its awake state and its object's
 * activity, and fires OnEnable or OnDisable when that answer changes. Routines and delayed calls
 * go to the engine's scheduler with the component as owner. Message handlers are kept in
 * registration order and matched by name on delivery.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component(const Component& other) : Object(other), handlers_(other.handlers_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  const bool live = awake_ && enabled_ && owner_->ActiveInHierarchy() && !destroying_;
  if (live == live_) return;
  // Stored before the hooks run, so a hook that calls SetEnabled compares against the new state.
  live_ = live;
  if (live) {
    if (!started_) Engine::Instance().startQueue_.push_back(this);
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::StartRoutine(Routine routine) { Engine::Instance().GetScheduler().Start(*this, std::move(routine)); }

void Component::StopAllRoutines() { Engine::Instance().GetScheduler().StopAll(*this); }

void Component::Invoke(std::function<void()> call, float delay) {
  Engine::Instance().GetScheduler().Invoke(*this, std::move(call), delay);
}

void Component::CancelInvoke() { Engine::Instance().GetScheduler().CancelInvoke(*this); }

void Component::AddHandler(std::string name, std::function<bool(Component&, const std::any&)> call) {
  handlers_.push_back({std::move(name), std::move(call)});
}

bool Component::Deliver(std::string_view name, const std::any& payload) {
  bool named = false, matched = false;
  for (const Handler& h : handlers_) {
    if (h.name != name) continue;
    named = true;
    // No short-circuit here: later handlers of the same name still run after one has taken the
    // payload.
    matched |= h.call(*this, payload);
  }
  if (named && !matched)
    Log::Error(Cat("Message \"", name, "\" to ", owner_->Name(), " carries a payload of the wrong type"));
  return named;
}

}  // namespace engine
