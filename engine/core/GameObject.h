#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

enum class Receiver { Optional, Required };
// Whether a component being added starts from its defaults (its Reset hook runs) or arrives with
// its field values given by the caller (a scene file, a copy).
enum class FieldValues { Reset, Given };

// A named object of a scene with a transform and components. Created through Scene or
// GameObject::Create, destroyed through Destroy (deferred to the end of the frame).
class GameObject final : public Object {
 public:
  // A new active object at the origin of the active scene.
  static GameObject& Create(std::string name = "GameObject");

  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component, FieldValues values = FieldValues::Reset);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object included; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;

  // Calls the handler of that name on every component of this object, in component order.
  // With Receiver::Required, no handler at all is logged as an error.
  void SendMessage(std::string_view name, const std::any& payload = {}, Receiver receiver = Receiver::Optional);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend void Destroy(GameObject&);
  friend void DontDestroyOnLoad(GameObject&);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  template <class Visit>
  void VisitHierarchy(bool includeInactive, Visit&& visit) const;

  std::string name_;
  Scene* scene_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

// Schedules the object (with its children) or the component for destruction at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject& object);
// A deep copy of `original` (children, components, field values) in the active scene. References
// inside the copied hierarchy are redirected to the copies.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation);
// The same copy into a given scene, keeping the original's active flags.
GameObject& CopyInto(const GameObject& original, Scene& scene);

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class Visit>
void GameObject::VisitHierarchy(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!visit(*this)) return;
  for (const Transform* child : transform_.Children()) child->gameObject().VisitHierarchy(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy(includeInactive, [&](const GameObject& o) {
    if (!found) found = o.GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitHierarchy(includeInactive, [&](const GameObject& o) {
    for (T* t : o.GetComponents<T>()) found.push_back(t);
    return true;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
