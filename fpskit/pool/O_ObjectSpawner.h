#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fpskit/pool/PoolParts.h"

namespace fpskit {

// A pool of copies of one template that belongs to its owner, with each copy's object and S
// component at hand. Unlike the class-level pools, copies are made as active as the template and
// GetNext activates the free copy it hands out.
template <class S>
class O_ObjectSpawner {
 public:
  std::vector<engine::Ref<engine::Transform>> list;    // the copies
  std::vector<engine::Ref<engine::GameObject>> gList;  // their objects, same positions
  std::vector<engine::Ref<S>> altList;                 // their S components, same positions
  int counter = 0;                                     // position of the copy handed out last
  engine::Ref<engine::Transform> prefab;               // the template

  // Without a template the pool stays empty and hands out nothing.
  O_ObjectSpawner(engine::Transform* obj, int howMany) {
    if (!obj) return;
    prefab = obj;
    for (int i = 0; i < howMany; ++i) AddToList();
    counter = 0;
  }

  // The first free copy, activated; a copy destroyed behind the pool's back is dropped and replaced;
  // when none is free, a new copy. Null when a copy is needed and the template is gone.
  engine::Transform* GetNext() {
    for (size_t i = 0; i < list.size(); ++i) {
      if (pool::IsGone(list[i])) {
        Drop(i);
        if (!pool::IsGone(prefab)) return AddToList();
        --i;
        continue;
      }
      if (!gList[i]->ActiveSelf()) {
        gList[i]->SetActive(true);
        counter = static_cast<int>(i);
        return list[i].Get();
      }
    }
    return pool::IsGone(prefab) ? nullptr : AddToList();
  }

  // The last copy handed out: its S component, object and transform; null when there is none.
  S* GetComponent() const { return At(altList); }
  engine::GameObject* GetGameObject() const { return At(gList); }
  engine::Transform* GetTransform() const { return At(list); }

  void FillPrefab(engine::Transform& obj) { prefab = &obj; }
  void Despawn(float) {}
  void Despawn(engine::Transform& tranT) { tranT.gameObject().SetActive(false); }

 private:
  engine::Transform* AddToList() {
    engine::GameObject& copy = engine::Instantiate(prefab->gameObject());
    list.push_back(&copy.transform());
    gList.push_back(&copy);
    altList.push_back(copy.GetComponent<S>());
    counter = static_cast<int>(list.size()) - 1;
    return &copy.transform();
  }
  void Drop(size_t i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    list.erase(list.begin() + at);
    gList.erase(gList.begin() + at);
    altList.erase(altList.begin() + at);
  }
  template <class P>
  P* At(const std::vector<engine::Ref<P>>& entries) const {
    return counter >= 0 && counter < static_cast<int>(entries.size()) ? entries[counter].Get() : nullptr;
  }
};

}  // namespace fpskit
