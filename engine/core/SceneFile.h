#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// Scene and prefab files are JSON:
//   scene:  {"ambientLight": [r, g, b, a], "objects": [object, ...]}
//   prefab: object
//   object: {"name": "Player", "active": true, "layer": "Player" (or 8), "position": [x, y, z],
//            "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//            "components": [{"type": "Camera", "enabled": true, "<field>": value, ...}],
//            "children": [object, ...], "prefab": "prefabs/Tree.json", "primitive": "Cube"}
// A record field's value is an object of its fields ({"gravity": 20}); errors name the path inside
// the field (".../components/0/wheels[1].trans: ..."). A component entry without field values
// gets its Reset once every object of the file exists, before it wakes.
// An object with "prefab" starts as a copy of that prefab; its own keys then override.
// An object with "primitive" (not with "prefab") starts with that shape's components; an entry
// of "components" whose type is one of them sets that component's fields instead of adding one.
// References to objects are paths of names from the file's top level ("Player/Camera").
// Objects nest at most 32 deep, counting the prefabs being loaded around a file; a prefab that
// includes itself, directly or through others, is an error naming the cycle.

// Makes the shape `name` known to "primitive": `add` gives a new object its components. The
// graphics layer registers its shapes.
void RegisterPrimitive(std::string name, std::function<void(GameObject&)> add);

// Fills `scene` from the file; on any error logs one message naming the file and the place
// inside it, and returns false (the scene may then hold a partial load to be discarded).
bool LoadSceneFile(const std::string& path, Scene& scene);
// The same from a text, as if it were the file `name`.
bool LoadSceneText(std::string_view text, const std::string& name, Scene& scene);

// A template object read from a prefab file; it never runs. Instantiate copies it.
class Prefab : public Object {
 public:
  Prefab(GameObject& root, bool rootActive) : root_(&root), rootActive_(rootActive) {}
  ~Prefab() override;
  const GameObject& Root() const { return *root_; }
  bool RootActive() const { return rootActive_; }

 private:
  Ref<GameObject> root_;
  bool rootActive_;
};

std::shared_ptr<Prefab> LoadPrefabFile(const std::string& fullPath);
std::shared_ptr<Prefab> LoadPrefabText(std::string_view text, const std::string& name);
GameObject& Instantiate(const Prefab& prefab);

}  // namespace engine
