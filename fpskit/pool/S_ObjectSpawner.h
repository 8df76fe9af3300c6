#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fpskit/pool/M_SpawnerHelper.h"
#include "fpskit/pool/PoolParts.h"

namespace fpskit {

namespace pool {
// The saved component per copy of the two-type pools; nothing for the single-type ones.
template <class S>
struct SavedComps {
  std::vector<engine::Ref<S>> sList;  // same positions as the copies
};
template <>
struct SavedComps<void> {};
}  // namespace pool

// Class-level pools of copies of template objects, keyed by the template's name: whoever holds the
// template, or any copy of it, reaches the same pool. A copy is free while its object is inactive.
// T is the part of an object the pool hands out (its transform, the object, or a component); with
// S, each copy's S component is saved when the copy is made (S_ObjectSpawner<T, S>).
template <class T, class S = void>
class S_ObjectSpawner {
 public:
  struct ObjectSpawner : pool::SavedComps<S> {
    std::vector<engine::Ref<T>> aList;  // the copies, in creation order
    engine::Ref<T> obj;                 // the template

    ObjectSpawner(T& original, int howMany) : obj(&original) {
      for (int i = 0; i < howMany; ++i) AddToList();
    }

    // The first free copy; a copy destroyed behind the pool's back is dropped and replaced; when
    // none is free, a new one.
    T* Next() {
      for (size_t i = 0; i < aList.size(); ++i) {
        if (pool::IsGone(aList[i])) {
          Drop(i);
          return AddToList();
        }
        if (!pool::ObjectOf(*aList[i]).ActiveSelf()) return aList[i].Get();
      }
      M_SpawnerHelper::GetHelperComp();
      return AddToList();
    }

    // A new inactive copy of the template, named as the template; null when the template's part
    // could not be copied.
    T* AddToList() {
      const engine::GameObject& original = pool::ObjectOf(*obj);
      engine::Engine::DeferAwake asleep;  // the copy must not wake before it is switched off
      engine::GameObject& copy = engine::Instantiate(original);
      copy.SetActive(false);
      copy.SetName(original.Name());
      T* part = pool::PartOf(copy, *obj);
      if (!part) {
        engine::Destroy(copy);
        return nullptr;
      }
      aList.push_back(part);
      if constexpr (kSaves) this->sList.push_back(copy.GetComponent<S>());
      return part;
    }

    // The component saved for `copy`; null (logged) when the copy is not one of this pool's.
    S* GetSavedComp(const T& copy) const requires(!std::is_void_v<S>) {
      for (size_t i = 0; i < aList.size(); ++i)
        if (aList[i] == &copy) return this->sList[i].Get();
      engine::Log::Warning("No such saved comp; " + pool::ObjectOf(copy).Name());
      return nullptr;
    }

   private:
    void Drop(size_t i) {
      aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
      if constexpr (kSaves) this->sList.erase(this->sList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  };

  static inline std::unordered_map<std::string, ObjectSpawner> spawnedObjs;

  // A free copy of obj's pool, activated; null only when obj's part cannot be copied.
  static T* SpawnObject(T& obj) {
    T* copy = ReturnObj(obj);
    if (copy) pool::ObjectOf(*copy).SetActive(true);
    return copy;
  }
  // The same, placed before it wakes.
  static T* SpawnObject(T& obj, const glm::vec3& position, const glm::quat& rotation) {
    T* copy = ReturnObj(obj);
    if (!copy) return nullptr;
    engine::GameObject& object = pool::ObjectOf(*copy);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    object.SetActive(true);
    return copy;
  }
  static void DespawnObject(T& obj) { pool::ObjectOf(obj).SetActive(false); }

  // Creates obj's pool with max(1, howMany) copies, unless a pool of that name exists.
  static void MakeList(T& obj, int howMany) {
    const std::string& key = pool::ObjectOf(obj).Name();
    if (!spawnedObjs.contains(key)) spawnedObjs.emplace(key, ObjectSpawner(obj, std::max(1, howMany)));
  }
  // Forgets every pool of this family; the copies stay in their scene.
  static void ClearOutDictionary() { spawnedObjs.clear(); }

  // The component saved for a copy; null (logged) when no pool knows it.
  static S* GetSavedComp(const T& obj) requires(!std::is_void_v<S>) {
    const std::string& key = pool::ObjectOf(obj).Name();
    const auto it = spawnedObjs.find(key);
    if (it != spawnedObjs.end()) return it->second.GetSavedComp(obj);
    engine::Log::Warning("No such saved object; " + key);
    return nullptr;
  }

 private:
  static constexpr bool kSaves = !std::is_void_v<S>;

  // A free copy of obj's pool, made if need be, not yet activated.
  static T* ReturnObj(T& obj) {
    const std::string key = pool::ObjectOf(obj).Name();
    auto it = spawnedObjs.find(key);
    if (it == spawnedObjs.end()) {
      MakeList(obj, 1);
      it = spawnedObjs.find(key);
    }
    ObjectSpawner& found = it->second;
    // A template that went with an earlier scene gives way to the one asked with.
    if (pool::IsGone(found.obj)) found.obj = &obj;
    if (typeid(*found.obj) != typeid(obj))
      engine::Log::Warning("Wrong Type Called For; " + pool::TypeName(*found.obj) + " :converting now to; " +
                           pool::TypeName(obj));
    return found.Next();
  }
};

}  // namespace fpskit
