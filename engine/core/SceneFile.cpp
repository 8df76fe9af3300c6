/*
 * Turns scene and prefab JSON into objects in two passes over one parsed document. The first
 * creates objects and components and queues each component's entry; the second sets the fields, so
 * that a field may name an object that comes later in the file. Waking is deferred across both.
 * The first fault is kept while false or null results travel up the calls, and is then logged once
 * with the file's name. Prefabs named in a file are loaded through Assets and copied in, and
 * prefab files themselves are built in the template scene.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
using nlohmann::json;

struct LoadError {
  std::string where;
  std::string what;
};

// Logs the reader's error when it failed.
bool Logged(bool ok, const std::string& error) {
  if (!ok) Log::Error(error);
  return ok;
}

// A function-local static is built on first use, so a registration made while other files' globals
// initialise finds the map ready.
std::map<std::string, std::function<void(GameObject&)>, std::less<>>& Primitives() {
  static std::map<std::string, std::function<void(GameObject&)>, std::less<>> primitives;
  return primitives;
}

// Deep enough for any designed hierarchy, shallow enough that paths and stacks stay small.
constexpr size_t kMaxObjectDepth = 32;

// Reads one document: ReadObject for each root, then SetFields once. The JSON must stay alive and
// unchanged until then, because pending_ points into it. After either method fails, Error() holds
// a value.
class FileReader : public FieldContext {
 public:
  explicit FileReader(Scene& scene) : scene_(scene) {}

  // Creates the object of `entry` (and its children) with unset component fields; `depth` counts
  // the objects it sits inside in this file and the prefabs being loaded around the file.
  GameObject* ReadObject(const json& entry, const std::string& where, GameObject* parent, size_t depth) {
    if (!entry.is_object()) return Fail(where, "expected an object");
    // A scene's roots have depth 0, so 31 is the last depth allowed and 32 objects may sit inside
    // one another.
    if (depth >= kMaxObjectDepth) return Fail(where, Cat("objects nested deeper than ", kMaxObjectDepth, " levels"));
    GameObject* object = nullptr;
    const auto primitive = entry.find("primitive");
    if (auto p = entry.find("prefab"); p != entry.end()) {
      if (primitive != entry.end()) return Fail(where + "/primitive", "an object with a prefab cannot be a primitive");
      if (!p->is_string()) return Fail(where + "/prefab", "expected a path");
      // Held until the copy is made, since ~Prefab destroys the template it is copied from.
      const std::shared_ptr<Prefab> prefab = LoadPrefab(p->get<std::string>(), where + "/prefab");
      if (!prefab) return nullptr;
      object = &CopyInto(prefab->Root(), scene_);
      // The template's root is inactive, so the copy gets the file's own state; an "active" key in
      // this entry can still change it later.
      object->SetActive(prefab->RootActive());
    } else {
      object = &scene_.CreateObject("GameObject");
    }
    if (parent)
      object->transform().SetParent(&parent->transform(), false);
    else
      roots_.push_back(object);
    std::vector<Component*> shape;
    // Runs before the other keys are read, wherever it stands in the entry, because "components"
    // may refer to what the primitive added.
    if (primitive != entry.end() && !ReadPrimitive(*primitive, where + "/primitive", *object, shape)) return nullptr;
    return ReadObjectKeys(entry, where, *object, depth, shape) ? object : nullptr;
  }

  // Sets the components' fields, then runs Reset on those whose entries give no field values.
  bool SetFields() {
    // A Ref and not a pointer, because one component's Reset may destroy another in the list,
    // which the loop below then skips.
    std::vector<Ref<Component>> toReset;
    for (const Pending& p : pending_) {
      const ComponentTypes::Type& type = *p.type;
      bool given = false;
      for (const auto& [key, value] : p.entry->items()) {
        // ReadComponent has already used these two, so an entry with only "type" and "enabled"
        // counts as giving no values and gets Reset.
        if (key == "type" || key == "enabled") continue;
        given = true;
        const Field* field = type.fields.Find(key);
        if (!field) return Fail(p.where + "/" + key, Cat("no field of that name in ", type.name)), false;
        if (!field->fromJson)
          return Fail(p.where + "/" + key, Cat("fields of type ", field->typeName, " cannot be set")), false;
        // An empty text means success. Otherwise the text may also carry a path inside the value,
        // which is appended to the field's own path.
        if (std::string e = field->fromJson(*p.component, value, *this); !e.empty()) {
          const auto [below, message] = SplitFieldError(e);
          return Fail(p.where + "/" + key + below, message), false;
        }
      }
      if (!given) toReset.push_back(p.component);
    }
    for (Ref<Component>& c : toReset)
      if (c) c->Reset();
    return true;
  }

  // Lets field values name objects by path; by the time SetFields runs, all objects of the
  // document exist.
  GameObject* FindObject(std::string_view path) override { return scene_.Find(path); }

  const std::optional<LoadError>& Error() const { return error_; }

  // Removes what a failed read created, before anything of it wakes.
  void DiscardRoots() {
    // Only ReadPrefab calls this; a failed ReadScene leaves what it has created in the scene it
    // was given. Children need no entry of their own in roots_.
    for (Ref<GameObject>& root : roots_)
      if (root) {
        root->SetActive(false);
        Destroy(*root);
      }
  }

 private:
  // One component entry waiting for SetFields. `entry` points into the document and `where` is its
  // JSON path, kept for error messages.
  struct Pending {
    Component* component;
    const ComponentTypes::Type* type;
    const json* entry;
    std::string where;
  };

  std::shared_ptr<Prefab> LoadPrefab(const std::string& path, const std::string& where) {
    const std::vector<std::string>& chain = Assets::Loading();
    // A path already being loaded would load itself without end. With a chain of a, b and a
    // request for a, the message reads "prefab cycle: a -> b -> a".
    if (const auto first = std::find(chain.begin(), chain.end(), path); first != chain.end()) {
      std::string cycle = "prefab cycle: ";
      for (auto it = first; it != chain.end(); ++it) cycle += *it + " -> ";
      return Fail(where, cycle + path);
    }
    std::shared_ptr<Prefab> prefab;
    std::string cause;
    {
      LogCapture capture;  // the prefab's own error becomes part of this file's one message
      prefab = Assets::Load<Prefab>(path);
      // With prefabs inside prefabs each level wraps the message of the one below, so the final
      // text leads from the outer file down to the fault.
      if (!capture.Entries().empty()) cause = capture.Entries().back().message;
    }
    if (!prefab) Fail(where, "cannot load the prefab: " + cause);
    return prefab;
  }

  // `shape`: the components the object's primitive gave it.
  bool ReadPrimitive(const json& name, const std::string& where, GameObject& object, std::vector<Component*>& shape) {
    if (!name.is_string()) return Fail(where, "expected the name of a primitive"), false;
    const auto it = Primitives().find(name.get<std::string>());
    if (it == Primitives().end()) return Fail(where, Cat("unknown primitive \"", name.get<std::string>(), "\"")), false;
    // The object may already hold nothing but what this callback adds: ReadObject refuses a
    // primitive on a prefab copy, so `shape` starts from a new object.
    it->second(object);
    for (const auto& c : object.Components()) shape.push_back(c.get());
    return true;
  }

  bool ReadObjectKeys(const json& entry, const std::string& where, GameObject& object, size_t depth,
                      const std::vector<Component*>& shape) {
    // nlohmann::json keeps keys sorted, so they arrive alphabetically and not in file order,
    // "children" before "components". No branch may rely on another key having been read, except
    // "prefab" and "primitive", which ReadObject has dealt with.
    for (const auto& [key, value] : entry.items()) {
      const std::string at = where + "/" + key;
      if (key == "prefab" || key == "primitive") continue;
      if (key == "name") {
        if (!value.is_string()) return Fail(at, "expected a string"), false;
        object.SetName(value.get<std::string>());
      } else if (key == "active") {
        if (!value.is_boolean()) return Fail(at, "expected true or false"), false;
        object.SetActive(value.get<bool>());
      } else if (key == "layer") {
        int layer = 0;
        if (std::string e = detail::JsonToLayer(value, layer); !e.empty()) return Fail(at, e), false;
        object.SetLayer(layer);
      } else if (key == "position" || key == "rotation" || key == "scale") {
        glm::vec3 v;
        // Fills the three floats of the vector in place; the transform is touched only when all of
        // them could be read.
        if (std::string e = detail::JsonToFloats(value, &v[0], 3); !e.empty()) return Fail(at, e), false;
        Transform& t = object.transform();
        if (key == "position")
          t.SetLocalPosition(v);
        else if (key == "rotation")
          t.SetLocalEulerAngles(v);
        else
          t.SetLocalScale(v);
      } else if (key == "components") {
        if (!value.is_array()) return Fail(at, "expected an array"), false;
        for (size_t i = 0; i < value.size(); ++i)
          if (!ReadComponent(value[i], Cat(at, "/", i), object, shape)) return false;
      } else if (key == "children") {
        if (!value.is_array()) return Fail(at, "expected an array"), false;
        // The index becomes part of the path, as in "/objects/0/children/2".
        for (size_t i = 0; i < value.size(); ++i)
          if (!ReadObject(value[i], Cat(at, "/", i), &object, depth + 1)) return false;
      } else {
        return Fail(at, "unknown key"), false;
      }
    }
    return true;
  }

  bool ReadComponent(const json& entry, const std::string& where, GameObject& object,
                     const std::vector<Component*>& shape) {
    if (!entry.is_object()) return Fail(where, "expected an object"), false;
    const auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) return Fail(where + "/type", "expected a type name"), false;
    const ComponentTypes::Type* type = ComponentTypes::Find(typeName->get<std::string>());
    if (!type)
      return Fail(where + "/type", Cat("unknown component type \"", typeName->get<std::string>(), "\"")), false;
    // An entry of exactly a type the primitive supplied adjusts that component instead of adding a
    // second one. A derived type does not match, and two entries of the same type both reach the
    // first match.
    const auto shaped = std::find_if(shape.begin(), shape.end(),
                                     [&](const Component* c) { return std::type_index(typeid(*c)) == type->type; });
    std::unique_ptr<Component> created = shaped == shape.end() ? type->create() : nullptr;
    // `created` is empty when `shaped` found a component, so the iterator is dereferenced only
    // when valid. This relies on create() returning a component.
    Component& component = created ? *created : **shaped;
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) return Fail(where + "/enabled", "expected true or false"), false;
      component.SetEnabled(enabled->get<bool>());
    }
    // Added after "enabled" is applied, so it joins the object in its final state. Moving the
    // pointer does not move the component, so the reference stays good for pending_.
    if (created) object.AddComponent(std::move(created), FieldValues::Given);
    pending_.push_back({&component, type, &entry, where});
    return true;
  }

  // Returns nullptr so that functions giving a pointer can return the call directly; those giving
  // bool write `Fail(...), false`. Only the first error is kept, and an empty path, a prefab's
  // root, is shown as "/".
  std::nullptr_t Fail(const std::string& where, const std::string& what) {
    if (!error_) error_ = LoadError{where.empty() ? "/" : where, what};
    return nullptr;
  }

  Scene& scene_;
  std::vector<Pending> pending_;
  std::vector<Ref<GameObject>> roots_;
  std::optional<LoadError> error_;
};

bool ReadScene(const json& root, const std::string& name, Scene& scene) {
  Engine::DeferAwake defer;  // components wake once their fields are set and Reset has run
  FileReader reader(scene);
  const auto fail = [&](const std::string& where, const std::string& what) {
    Log::Error(Cat(name, ": ", where, ": ", what));
    return false;
  };
  // Only for use after a reader method has failed, since it dereferences Error().
  const auto failed = [&] { return fail(reader.Error()->where, reader.Error()->what); };
  if (!root.is_object()) return fail("/", "expected an object");
  for (const auto& [key, value] : root.items()) {
    if (key == "ambientLight") {
      if (std::string e = detail::JsonToFloats(value, &scene.ambientLight[0], 4); !e.empty())
        return fail("/ambientLight", e);
    } else if (key == "objects") {
      if (!value.is_array()) return fail("/objects", "expected an array");
      for (size_t i = 0; i < value.size(); ++i)
        if (!reader.ReadObject(value[i], Cat("/objects/", i), nullptr, 0)) return failed();
    } else {
      return fail("/" + key, "unknown key");
    }
  }
  // Comes after the loop, so a field in the first object can name the last one.
  return reader.SetFields() || failed();
}

std::shared_ptr<Prefab> ReadPrefab(const json& root, const std::string& name) {
  Engine::DeferAwake defer;
  FileReader reader(Engine::Instance().TemplateScene());
  // Starting from the number of assets being loaded makes nesting through prefabs count towards
  // the same limit: with three in the chain the root has depth 3, and 29 levels remain.
  GameObject* object = reader.ReadObject(root, "", nullptr, Assets::Loading().size());
  if (!object || !reader.SetFields()) {
    Log::Error(Cat(name, ": ", reader.Error()->where, ": ", reader.Error()->what));
    reader.DiscardRoots();
    return nullptr;
  }
  // Read before the next line clears it; the Prefab carries it so that copies can have it back.
  const bool active = object->ActiveSelf();
  object->SetActive(false);  // templates never run
  return std::make_shared<Prefab>(*object, active);
}
}  // namespace

void RegisterPrimitive(std::string name, std::function<void(GameObject&)> add) {
  // Registering a name again replaces its earlier function.
  Primitives()[std::move(name)] = std::move(add);
}

bool LoadSceneFile(const std::string& path, Scene& scene) {
  json root;
  std::string error;
  // Logged takes `error` by reference, so it sees the text that Read has just written.
  return Logged(JsonFile::Read(path, root, error), error) && ReadScene(root, path, scene);
}

bool LoadSceneText(std::string_view text, const std::string& name, Scene& scene) {
  json root;
  std::string error;
  return Logged(JsonFile::Parse(text, name, root, error), error) && ReadScene(root, name, scene);
}

Prefab::~Prefab() {
  // A prefab may be released after its template or the engine has gone; the Ref then reads as
  // empty or Exists() is false, and nothing is destroyed.
  if (GameObject* root = root_.Get(); root && Engine::Exists()) Destroy(*root);
}

std::shared_ptr<Prefab> LoadPrefabFile(const std::string& fullPath) {
  json root;
  std::string error;
  return Logged(JsonFile::Read(fullPath, root, error), error) ? ReadPrefab(root, fullPath) : nullptr;
}

std::shared_ptr<Prefab> LoadPrefabText(std::string_view text, const std::string& name) {
  json root;
  std::string error;
  return Logged(JsonFile::Parse(text, name, root, error), error) ? ReadPrefab(root, name) : nullptr;
}

}  // namespace engine
