#pragma once
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// Base of every scene component. The engine calls the hooks below; a component overrides only
// the ones it needs (a hook left alone costs nothing per frame).
//
// Call order:
//  - Reset: once, when the component is added without field values, before Awake: by AddComponent
//    at run time, or for a scene-file entry with no field values once the file's objects all
//    exist. Never on copies, which take the original's values.
//  - Awake: once, when the component is added to an active object (or when its object first
//    becomes active). Then OnEnable, if the component is enabled and its object active.
//  - Start: once, at the beginning of the first frame in which the component is enabled and
//    active, before any FixedUpdate or Update of that frame.
//  - Each frame: FixedUpdate once per physics step (none or several), then Update, then
//    LateUpdate, then rendering, then OnGUI once per GUI event (see engine/gui/Gui.h).
//  - OnDisable when the component is disabled or its object deactivated; OnEnable again when
//    it becomes enabled and active again.
//  - OnDestroy: at the end of the frame in which Destroy was called (after OnDisable). Until
//    then the component keeps receiving its calls.
//  - OnSceneLoaded: after a scene has loaded, for every component then alive, before Start.
// Components added during a frame's Update get their first Update in the next frame.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and awake.
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Runs `routine` until its first wait; it then resumes across frames until it ends, is
  // stopped, or this component is destroyed or its object deactivated. Deactivating ends the
  // routine for good (reactivating does not resume it; OnEnable may start it anew); disabling
  // only the component does not. On an inactive object the routine never runs (a warning).
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  // Calls `call` after `delay` seconds of game time, unless cancelled first.
  void Invoke(std::function<void()> call, float delay);
  void CancelInvoke();

  // Lets this component answer the named message (see GameObject::SendMessage).
  template <class C>
  void Receive(std::string name, void (C::*handler)());
  template <class C, class P>
  void Receive(std::string name, void (C::*handler)(P));
  // Calls this component's handlers of that name whose payload type matches (a handler without
  // a payload takes any); false when it has none of that name. When none of them takes the
  // payload, that is logged as an error and counts as handled.
  bool Deliver(std::string_view name, const std::any& payload);

  virtual void Reset() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { skip_ |= kFixedUpdate; }
  virtual void Update() { skip_ |= kUpdate; }
  virtual void LateUpdate() { skip_ |= kLateUpdate; }
  virtual void OnGUI() { skip_ |= kOnGUI; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnSceneLoaded(int /*buildIndex*/) {}
  // Contacts of colliders (engine/physics), called on the live components of both objects.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

  // Per-frame hooks, as bits: set once the engine has seen that the component does not override one.
  enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
  bool Skips(Hook hook) const { return skip_ & hook; }

 protected:
  Component() = default;
  // Copies keep the enabled flag and the message handlers; the engine attaches them.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class Engine;
  friend void Destroy(Component&);
  struct Handler {
    std::string name;
    std::function<bool(Component&, const std::any&)> call;  // false: wrong payload type
  };
  void AddHandler(std::string name, std::function<bool(Component&, const std::any&)> call);
  void RefreshLive();

  GameObject* owner_ = nullptr;
  std::vector<Handler> handlers_;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroying_ = false;
  unsigned skip_ = 0;
  size_t registryIndex_ = 0;
};

template <class C>
void Component::Receive(std::string name, void (C::*handler)()) {
  static_assert(std::is_base_of_v<Component, C>);
  AddHandler(std::move(name), [handler](Component& self, const std::any&) {
    (static_cast<C&>(self).*handler)();
    return true;
  });
}

template <class C, class P>
void Component::Receive(std::string name, void (C::*handler)(P)) {
  static_assert(std::is_base_of_v<Component, C>);
  using Payload = std::remove_cvref_t<P>;
  AddHandler(std::move(name), [handler](Component& self, const std::any& payload) {
    const Payload* value = std::any_cast<Payload>(&payload);
    if (!value) return false;
    (static_cast<C&>(self).*handler)(*value);
    return true;
  });
}

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
