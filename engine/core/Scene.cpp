/*
 * Owns a scene's objects in one flat list in creation order, while the hierarchy lives in their
 * transforms: a root is an object whose transform has no parent. Release and Adopt together move
 * the ownership of a single object from one scene to another.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
  // Children before parents, so that no transform outlives its parent's bookkeeping.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::CreateObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
  // The list holds pointers, so this reference survives the list's growth.
  return *objects_.back();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().Parent()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform().Parent() || o->Name() != head) continue;
    if (slash == std::string_view::npos) return o.get();
    // Roots may share a name, so one lacking the rest of the path does not end the search.
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->get() != &object) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
  }
  // Null when this scene does not own the object.
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

}  // namespace engine
