/*
 * Clones an object hierarchy into a scene in two passes: first the objects with their transforms
 * and components, then the references held in the copied components. The second pass needs the
 * finished map from originals to copies, because a reference may point at something copied later.
 * Waking is deferred across both.
 */
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

struct Copier {
  Scene& scene;
  // Keyed by Object address, so one map serves objects, transforms and components.
  std::map<const Object*, Object*> copies;
  std::vector<std::pair<Component*, const ComponentTypes::Type*>> components;

  GameObject& CopyObject(const GameObject& original, GameObject* parent) {
    GameObject& copy = scene.CreateObject(original.Name());
    copies[&original] = &copy;
    copies[&original.transform()] = &copy.transform();
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    if (parent) to.SetParent(&parent->transform(), false);
    // Local values are written after attaching, so they end up equal to the original's whatever
    // SetParent did to them.
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (const auto& c : original.Components()) {
      const ComponentTypes::Type* type = ComponentTypes::Find(typeid(*c));
      if (!type || !type->copy) {
        Log::Error(Cat("Cannot copy a component of ", original.Name(), ": its type is not registered as copyable"));
        // The rest is still copied; references to the skipped component keep pointing at the
        // original.
        continue;
      }
      Component& added = copy.AddComponent(type->copy(*c), FieldValues::Given);
      copies[c.get()] = &added;
      components.emplace_back(&added, type);
    }
    for (const Transform* child : from.Children()) CopyObject(child->gameObject(), &copy);
    return copy;
  }

  // References into the copied hierarchy now point at the copies.
  void RedirectReferences() {
    const auto remap = [this](Object* target) {
      const auto it = copies.find(target);
      // Null and targets outside the hierarchy are not in the map and stay as they are.
      return it == copies.end() ? target : it->second;
    };
    for (auto& [component, type] : components) type->fields.Remap(*component, remap);
  }
};

}  // namespace

GameObject& CopyInto(const GameObject& original, Scene& scene) {
  Engine::DeferAwake defer;
  Copier copier{scene, {}, {}};
  GameObject& copy = copier.CopyObject(original, nullptr);
  // The copy has no parent, so it takes the world position as its local one: a child at (1, 0, 0)
  // under a plain parent at (5, 0, 0) is copied to (6, 0, 0).
  copy.transform().SetLocalPosition(original.transform().Position());
  copy.transform().SetLocalRotation(original.transform().Rotation());
  copier.RedirectReferences();
  return copy;
}

GameObject& Instantiate(const GameObject& original) { return CopyInto(original, Engine::Instance().ActiveScene()); }

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
  // Deferred around the inner call too, so that nothing wakes before the given position and
  // rotation are set.
  Engine::DeferAwake defer;
  GameObject& copy = Instantiate(original);
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  return copy;
}

GameObject& Instantiate(const Prefab& prefab) {
  Engine::DeferAwake defer;
  GameObject& copy = Instantiate(prefab.Root());
  // A template's root is kept inactive, and the copy with it, so the state saved from the file is
  // put back here.
  copy.SetActive(prefab.RootActive());
  return copy;
}

}  // namespace engine
