/*
 * Holds a shader, a texture, a blend mode and named values, and builds such materials from JSON
 * files. Load goes through the asset system, while LoadFile parses one file and gives up on the
 * whole material at the first bad field. Every constructor enters the material in a global list
 * and the destructor takes it out, which is how the renderer finds all of them. Typed getters and
 * setters share one map, whose entries each hold a number, a vector or a matrix.
 */
#include "engine/gfx/Material.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"

namespace engine {
namespace {
using nlohmann::json;

// A number a float holds: JSON has no infinity or NaN, but a double can be beyond a float's range.
bool ReadFloat(const json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // The negated form would refuse NaN as well. A value such as 1e39 is a valid double but is
  // refused here, before the cast to float.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Leaves out untouched on failure. [1, 0.5, 0.5] becomes the vector (1, 0.5, 0.5, 1).
bool ReadProperty(const json& value, Material::Property& out) {
  if (float number = 0; ReadFloat(value, number)) {
    out = number;
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4 && value.size() != 16)) return false;
  float numbers[16] = {};
  for (size_t i = 0; i < value.size(); ++i)
    if (!ReadFloat(value[i], numbers[i])) return false;
  if (value.size() == 16) {
    glm::mat4 m;
    // Fills column by column: numbers 12 to 14 land in m[3], the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = numbers[i];
    out = m;
  } else {
    out = glm::vec4(numbers[0], numbers[1], numbers[2], value.size() == 4 ? numbers[3] : 1.0f);
  }
  return true;
}

// The names are case-sensitive, and an unknown one leaves out unchanged.
bool ReadBlend(const json& value, BlendMode& out) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text == "opaque")
    out = BlendMode::Opaque;
  else if (text == "cutout")
    out = BlendMode::Cutout;
  else if (text == "alpha")
    out = BlendMode::Alpha;
  else if (text == "additive")
    out = BlendMode::Additive;
  else
    return false;
  return true;
}

// Never destroyed: materials held by static caches outlive it.
LiveList<Material>& Existing() {
  static auto* const list = new LiveList<Material>;
  return *list;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)) {
  Existing().Add(*this, slot_);
}

// The shader and texture are shared with the original, while the properties are copied. The slot
// is left out on purpose: it marks a place in the list, and the copy needs its own.
Material::Material(const Material& other)
    : Object(other),
      name_(other.name_),
      shader_(other.shader_),
      mainTexture_(other.mainTexture_),
      blend_(other.blend_),
      properties_(other.properties_) {
  Existing().Add(*this, slot_);
}

Material::~Material() { Existing().Remove(slot_); }

// This is the live list itself: creating or destroying a material changes it, so neither may
// happen during a loop over it.
const std::vector<Material*>& Material::All() { return Existing().Items(); }

std::shared_ptr<Material> Material::LoadFile(const std::string& path) {
  json file;
  if (std::string error; !JsonFile::Read(path, file, error, kMaxFileBytes)) {
    Log::Error(error);
    return nullptr;
  }
  if (!file.is_object()) {
    Log::Error(Cat(path, ": not a JSON object"));
    return nullptr;
  }
  const auto fail = [&](std::string_view field, std::string_view what) {
    Log::Error(Cat(path, ": field \"", field, "\": ", what));
    return nullptr;
  };
  // The shader is read ahead of the other fields because the constructor needs it; the loop below
  // then skips its key.
  if (!file.contains("shader") || !file["shader"].is_string()) return fail("shader", "expected a shader name");
  auto shader = Shader::Load(file["shader"].get<std::string>());
  if (!shader) return fail("shader", Cat("cannot load shader \"", file["shader"].get<std::string>(), "\""));
  auto material = std::make_shared<Material>(std::move(shader), std::filesystem::path(path).stem().string());
  for (const auto& [key, value] : file.items()) {
    if (key == "shader") continue;
    if (key == "texture") {
      if (!value.is_string()) return fail(key, "expected a texture path");
      auto texture = Texture::Load(value.get<std::string>());
      if (!texture) return fail(key, Cat("cannot load texture \"", value.get<std::string>(), "\""));
      material->SetMainTexture(std::move(texture));
    } else if (key == "blend") {
      if (!ReadBlend(value, material->blend_))
        return fail(key, "expected \"opaque\", \"cutout\", \"alpha\" or \"additive\"");
    } else if (key == "properties") {
      if (!value.is_object()) return fail(key, "expected an object of named values");
      for (const auto& [name, property] : value.items()) {
        Property read;
        if (!ReadProperty(property, read))
          return fail(Cat("properties.", name),
                      "expected a number, 3 or 4 numbers, or 16 numbers, each within a float's range");
        material->Set(name, read);
      }
    } else {
      // Refusing unknown keys makes a misspelt field an error rather than a silently ignored
      // setting.
      return fail(key, "unknown field");
    }
  }
  return material;
}

std::shared_ptr<Material> Material::Load(const std::string& relative) {
  // Called here too, so that loading does not depend on a renderer having been constructed first.
  RegisterGfxAssetLoaders();
  return Assets::Load<Material>(relative);
}

template <class T>
T Material::Get(std::string_view name, const T& fallback) const {
  // The map's std::less<> compares a string_view directly, so a lookup builds no temporary string.
  const auto it = properties_.find(name);
  if (it == properties_.end()) return fallback;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}

// Replaces the old value even when it is of another kind; a key string is made only for a new
// name.
void Material::Set(std::string_view name, Property value) {
  const auto it = properties_.find(name);
  if (it != properties_.end())
    it->second = std::move(value);
  else
    properties_.emplace(std::string(name), std::move(value));
}

bool Material::HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }
float Material::GetFloat(std::string_view name) const { return Get(name, 0.0f); }
void Material::SetFloat(std::string_view name, float value) { Set(name, value); }
glm::vec4 Material::GetVector(std::string_view name) const { return Get(name, glm::vec4(0.0f)); }
void Material::SetVector(std::string_view name, const glm::vec4& value) { Set(name, value); }
glm::mat4 Material::GetMatrix(std::string_view name) const { return Get(name, glm::mat4(1.0f)); }
void Material::SetMatrix(std::string_view name, const glm::mat4& value) { Set(name, value); }

}  // namespace engine
