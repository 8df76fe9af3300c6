/*
 * Keeps an object's components and its cached active state in step with the engine. Components are
 * registered when added and unregistered when the object is destroyed. SetActive and a change of
 * parent both lead to RefreshActiveInHierarchy, which updates this object's components and then
 * its children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject& GameObject::Create(std::string name) { return Engine::Instance().ActiveScene().CreateObject(std::move(name)); }

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
  for (auto& c : components_) Engine::Instance().Unregister(*c);
}

// The owner is set and the component registered before Reset or Wake runs. On an inactive object
// it stays unwoken until RefreshActiveInHierarchy first finds the object active.
Component& GameObject::AddComponent(std::unique_ptr<Component> component, FieldValues values) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Instance();
  engine.Register(c);
  if (values == FieldValues::Reset) c.Reset();
  if (activeInHierarchy_) engine.Wake(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  // The direct parent is enough, since its cached flag already covers its own ancestors. An object
  // with activeSelf_ true under an inactive parent gets false.
  const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children depend on this flag alone, so an unchanged result ends the walk here.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  Engine& engine = Engine::Instance();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (active && !c.awake_)
      engine.Wake(c);
    else
      c.RefreshLive();
    if (!active) engine.GetScheduler().StopAll(c);
  }
  for (Transform* child : transform_.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SendMessage(std::string_view name, const std::any& payload, Receiver receiver) {
  bool handled = false;
  // Handlers may add components; index so that the loop survives reallocation.
  for (size_t i = 0; i < components_.size(); ++i) handled |= components_[i]->Deliver(name, payload);
  if (!handled && receiver == Receiver::Required)
    Log::Error(Cat("Message \"", name, "\" sent to ", name_, " has no receiver"));
}

}  // namespace engine
