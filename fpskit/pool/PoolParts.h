#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fpskit::pool {

// The scene object a pooled part (an object, its transform or one of its components) belongs to.
inline engine::GameObject& ObjectOf(engine::GameObject& part) { return part; }
inline const engine::GameObject& ObjectOf(const engine::GameObject& part) { return part; }
template <class T>
requires(!std::is_same_v<std::remove_const_t<T>, engine::GameObject>) engine::GameObject& ObjectOf(T& part) {
  return part.gameObject();
}

// In `copy`, the part that stands where `original` stands in the original object; null when the
// copy lacks it (a component that could not be copied).
inline engine::GameObject* PartOf(engine::GameObject& copy, const engine::GameObject&) { return &copy; }
inline engine::Transform* PartOf(engine::GameObject& copy, const engine::Transform&) { return &copy.transform(); }
template <class T>
T* PartOf(engine::GameObject& copy, const T& original) {
  for (T* c : copy.GetComponents<T>())
    if (typeid(*c) == typeid(original)) return c;
  return nullptr;
}

// A copy that is gone, or goes at the end of this frame, must not be handed out again.
template <class T>
bool IsGone(const engine::Ref<T>& part) {
  return !part || ObjectOf(*part).IsDestroying();
}

// The name data files know the object's class by.
std::string TypeName(const engine::Object& object);

}  // namespace fpskit::pool
