#include "engine/core/SceneFile.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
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

std::string LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < offset && i < text.size(); ++i) {  // offset counts from 1
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return Cat("line ", line, ", column ", column);
}

bool ReadJson(const std::string& path, json& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(Cat(path, ": cannot open the file"));
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    Log::Error(Cat(path, ": malformed JSON at ", LineAndColumn(text, e.byte), ": ", e.what()));
    return false;
  }
  return true;
}

class FileReader : public FieldContext {
 public:
  explicit FileReader(Scene& scene) : scene_(scene) {}

  // Creates the object of `entry` (and its children) with unset component fields.
  GameObject* ReadObject(const json& entry, const std::string& where, GameObject* parent) {
    if (!entry.is_object()) return Fail(where, "expected an object");
    GameObject* object = nullptr;
    if (auto p = entry.find("prefab"); p != entry.end()) {
      if (!p->is_string()) return Fail(where + "/prefab", "expected a path");
      std::shared_ptr<Prefab> prefab;
      std::string cause;
      {
        LogCapture capture;  // the prefab's own error becomes part of this file's one message
        prefab = Assets::Load<Prefab>(p->get<std::string>());
        if (!capture.Entries().empty()) cause = capture.Entries().back().message;
      }
      if (!prefab) return Fail(where + "/prefab", "cannot load the prefab: " + cause);
      object = &CopyInto(prefab->Root(), scene_);
      object->SetActive(prefab->RootActive());
    } else {
      object = &scene_.CreateObject("GameObject");
    }
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return ReadObjectKeys(entry, where, *object) ? object : nullptr;
  }

  bool SetFields() {
    for (const Pending& p : pending_) {
      const ComponentTypes::Type& type = *p.type;
      for (const auto& [key, value] : p.entry->items()) {
        if (key == "type" || key == "enabled") continue;
        const Field* field = type.fields.Find(key);
        if (!field) return Fail(p.where + "/" + key, Cat("no field of that name in ", type.name)), false;
        if (!field->fromJson) return Fail(p.where + "/" + key, Cat("fields of type ", field->typeName, " cannot be set")), false;
        if (std::string e = field->fromJson(*p.component, value, *this); !e.empty())
          return Fail(p.where + "/" + key, e), false;
      }
    }
    return true;
  }

  GameObject* FindObject(std::string_view path) override { return scene_.Find(path); }

  const std::optional<LoadError>& Error() const { return error_; }

 private:
  struct Pending {
    Component* component;
    const ComponentTypes::Type* type;
    const json* entry;
    std::string where;
  };

  bool ReadObjectKeys(const json& entry, const std::string& where, GameObject& object) {
    for (const auto& [key, value] : entry.items()) {
      const std::string at = where + "/" + key;
      if (key == "prefab") continue;
      if (key == "name") {
        if (!value.is_string()) return Fail(at, "expected a string"), false;
        object.SetName(value.get<std::string>());
      } else if (key == "active") {
        if (!value.is_boolean()) return Fail(at, "expected true or false"), false;
        object.SetActive(value.get<bool>());
      } else if (key == "layer") {
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
          return Fail(at, "expected a layer number from 0 to 31"), false;
        object.SetLayer(value.get<int>());
      } else if (key == "position" || key == "rotation" || key == "scale") {
        glm::vec3 v;
        if (std::string e = detail::JsonToFloats(value, &v[0], 3); !e.empty()) return Fail(at, e), false;
        Transform& t = object.transform();
        if (key == "position") t.SetLocalPosition(v);
        else if (key == "rotation") t.SetLocalEulerAngles(v);
        else t.SetLocalScale(v);
      } else if (key == "components") {
        if (!value.is_array()) return Fail(at, "expected an array"), false;
        for (size_t i = 0; i < value.size(); ++i)
          if (!ReadComponent(value[i], Cat(at, "/", i), object)) return false;
      } else if (key == "children") {
        if (!value.is_array()) return Fail(at, "expected an array"), false;
        for (size_t i = 0; i < value.size(); ++i)
          if (!ReadObject(value[i], Cat(at, "/", i), &object)) return false;
      } else {
        return Fail(at, "unknown key"), false;
      }
    }
    return true;
  }

  bool ReadComponent(const json& entry, const std::string& where, GameObject& object) {
    if (!entry.is_object()) return Fail(where, "expected an object"), false;
    const auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) return Fail(where + "/type", "expected a type name"), false;
    const ComponentTypes::Type* type = ComponentTypes::Find(typeName->get<std::string>());
    if (!type) return Fail(where + "/type", Cat("unknown component type \"", typeName->get<std::string>(), "\"")), false;
    std::unique_ptr<Component> created = type->create();
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) return Fail(where + "/enabled", "expected true or false"), false;
      created->SetEnabled(enabled->get<bool>());
    }
    Component& component = object.AddComponent(std::move(created));
    pending_.push_back({&component, type, &entry, where});
    return true;
  }

  std::nullptr_t Fail(const std::string& where, const std::string& what) {
    if (!error_) error_ = LoadError{where.empty() ? "/" : where, what};
    return nullptr;
  }

  Scene& scene_;
  std::vector<Pending> pending_;
  std::optional<LoadError> error_;
};

}  // namespace

bool LoadSceneFile(const std::string& path, Scene& scene) {
  json root;
  if (!ReadJson(path, root)) return false;
  FileReader reader(scene);
  auto fail = [&] {
    Log::Error(Cat(path, ": ", reader.Error()->where, ": ", reader.Error()->what));
    return false;
  };
  if (!root.is_object()) {
    Log::Error(Cat(path, ": /: expected an object"));
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    if (key == "ambientLight") {
      if (std::string e = detail::JsonToFloats(value, &scene.ambientLight[0], 4); !e.empty()) {
        Log::Error(Cat(path, ": /ambientLight: ", e));
        return false;
      }
    } else if (key == "objects") {
      if (!value.is_array()) {
        Log::Error(Cat(path, ": /objects: expected an array"));
        return false;
      }
      for (size_t i = 0; i < value.size(); ++i)
        if (!reader.ReadObject(value[i], Cat("/objects/", i), nullptr)) return fail();
    } else {
      Log::Error(Cat(path, ": /", key, ": unknown key"));
      return false;
    }
  }
  return reader.SetFields() || fail();
}

Prefab::~Prefab() {
  if (GameObject* root = root_.Get(); root && Engine::Exists()) Destroy(*root);
}

std::shared_ptr<Prefab> LoadPrefabFile(const std::string& fullPath) {
  json root;
  if (!ReadJson(fullPath, root)) return nullptr;
  Scene& templates = Engine::Instance().TemplateScene();
  Engine::DeferAwake defer;
  FileReader reader(templates);
  GameObject* object = reader.ReadObject(root, "", nullptr);
  if (!object || !reader.SetFields()) {
    Log::Error(Cat(fullPath, ": ", reader.Error()->where, ": ", reader.Error()->what));
    if (object) Destroy(*object);
    return nullptr;
  }
  const bool active = object->ActiveSelf();
  object->SetActive(false);  // templates never run
  return std::make_shared<Prefab>(*object, active);
}

}  // namespace engine
