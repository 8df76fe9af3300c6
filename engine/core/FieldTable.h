#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Resolves the references of a scene or prefab file while its fields are set.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual GameObject* FindObject(std::string_view path) = 0;
};

// One named field of a class: how to set it from a scene file's JSON value or from a text.
// Each setter returns an error text, empty on success.
struct Field {
  std::string name;
  std::string typeName;
  bool resource = false;  // the value is the path of an asset
  std::function<std::string(Object&, const nlohmann::json&, FieldContext&)> fromJson;
  std::function<std::string(Object&, std::string_view)> fromText;  // null: the type has no text form
  // Redirects the field's references through `remap` (used when copying objects).
  std::function<void(Object&, const std::function<Object*(Object*)>& remap)> remap;
};

// A public operation of a class without arguments, called by name (a retained-UI button's action).
struct Operation {
  std::string name;
  std::function<void(Object&)> call;
};

// The fields a class exposes by name: the one table behind scene files, prefabs, copies of
// objects and the block-set reader. A class builds its table once, own fields first, then
// Inherit(base table); lookups find the most derived field of a name.
class FieldTable {
 public:
  template <class C, class M>
  FieldTable& Add(std::string name, M C::*member);
  // A number, or a vector of them, whose every value must lie in [min, max]; anything outside is
  // refused and the member keeps its value.
  template <class C, class M>
  FieldTable& Add(std::string name, M C::*member, double min, double max);
  // An enumeration set from its names (or from its number in JSON).
  template <class C, class E>
  FieldTable& AddEnum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names);
  // A field that can be named but not set: its type has no readable form.
  FieldTable& AddOpaque(std::string name, std::string typeName);
  template <class C>
  FieldTable& AddOperation(std::string name, void (C::*operation)());
  FieldTable& Inherit(const FieldTable& base);

  const Field* Find(std::string_view name) const;
  const std::vector<Field>& Fields() const { return fields_; }
  const Operation* FindOperation(std::string_view name) const;

 private:
  std::vector<Field> fields_;
  std::vector<Operation> operations_;
};

// How values of a type are read. Specialised for the value types fields may have.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
std::string ParseBool(std::string_view text, bool& out);
std::string ParseInteger(std::string_view text, long long min, long long max, long long& out);
// Reals are finite and no larger in size than `limit` (the largest value of the field's type).
std::string ParseReal(std::string_view text, double limit, double& out);
std::string JsonToBool(const nlohmann::json& j, bool& out);
std::string JsonToInteger(const nlohmann::json& j, long long min, long long max, long long& out);
std::string JsonToReal(const nlohmann::json& j, double limit, double& out);
std::string JsonToString(const nlohmann::json& j, std::string& out);
std::string JsonToFloats(const nlohmann::json& j, float* out, int count);
std::string CheckRange(double value, double min, double max);
template <class M>
std::string CheckRanges(const M& value, double min, double max) {
  if constexpr (std::is_arithmetic_v<M>) {
    return CheckRange(static_cast<double>(value), min, max);
  } else {
    for (int i = 0; i < M::length(); ++i)
      if (std::string e = CheckRange(static_cast<double>(value[i]), min, max); !e.empty()) return e;
    return {};
  }
}
std::string JsonToPath(const nlohmann::json& j, std::string& out);
const nlohmann::json* JsonElement(const nlohmann::json& array, size_t i);  // null when not an array
size_t JsonSize(const nlohmann::json& j);
bool JsonIsArray(const nlohmann::json& j);
bool JsonIsNull(const nlohmann::json& j);
std::shared_ptr<Object> LoadAsset(const std::type_info& type, const std::string& path);
template <class T, class G>
T* ComponentOn(G* object) {  // G keeps the call dependent, so GameObject may be incomplete here
  return object->template GetComponent<T>();
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "Boolean";
  static std::string FromJson(const nlohmann::json& j, bool& v, FieldContext&) { return detail::JsonToBool(j, v); }
  static std::string FromText(std::string_view t, bool& v) { return detail::ParseBool(t, v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kSigned = std::is_signed_v<T>;
  static constexpr const char* kName = sizeof(T) == 1   ? (kSigned ? "SByte" : "Byte")
                                       : sizeof(T) == 2 ? (kSigned ? "Int16" : "UInt16")
                                       : sizeof(T) == 4 ? (kSigned ? "Int32" : "UInt32")
                                                        : (kSigned ? "Int64" : "UInt64");
  static constexpr long long kMin = static_cast<long long>(std::numeric_limits<T>::min());
  static constexpr long long kMax = std::numeric_limits<T>::max() > static_cast<unsigned long long>(LLONG_MAX)
                                        ? LLONG_MAX
                                        : static_cast<long long>(std::numeric_limits<T>::max());
  static std::string FromJson(const nlohmann::json& j, T& v, FieldContext&) {
    long long n = 0;
    std::string e = detail::JsonToInteger(j, kMin, kMax, n);
    if (e.empty()) v = static_cast<T>(n);
    return e;
  }
  static std::string FromText(std::string_view t, T& v) {
    long long n = 0;
    std::string e = detail::ParseInteger(t, kMin, kMax, n);
    if (e.empty()) v = static_cast<T>(n);
    return e;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kName = sizeof(T) == 4 ? "Single" : "Double";
  static std::string FromJson(const nlohmann::json& j, T& v, FieldContext&) {
    double d = 0;
    std::string e = detail::JsonToReal(j, std::numeric_limits<T>::max(), d);
    if (e.empty()) v = static_cast<T>(d);
    return e;
  }
  static std::string FromText(std::string_view t, T& v) {
    double d = 0;
    std::string e = detail::ParseReal(t, std::numeric_limits<T>::max(), d);
    if (e.empty()) v = static_cast<T>(d);
    return e;
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "String";
  static std::string FromJson(const nlohmann::json& j, std::string& v, FieldContext&) {
    return detail::JsonToString(j, v);
  }
  static std::string FromText(std::string_view t, std::string& v) {
    v = std::string(t);
    return {};
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static constexpr const char* kName = N == 2 ? "Vector2" : N == 3 ? "Vector3" : "Vector4";
  static std::string FromJson(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& v, FieldContext&) {
    return detail::JsonToFloats(j, &v[0], N);
  }
};

// A reference to a scene object, or to a component of type T on it, given by its path.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = "Reference";
  static std::string FromJson(const nlohmann::json& j, Ref<T>& v, FieldContext& context) {
    if (detail::JsonIsNull(j)) {
      v = nullptr;
      return {};
    }
    std::string path;
    if (std::string e = detail::JsonToString(j, path); !e.empty()) return e;
    GameObject* object = context.FindObject(path);
    if (!object) return "no object at path \"" + path + "\"";
    if constexpr (std::is_same_v<T, GameObject>) {
      v = object;
    } else {
      T* component = detail::ComponentOn<T>(object);
      if (!component) return "object \"" + path + "\" has no component of the field's type";
      v = component;
    }
    return {};
  }
  static void Remap(Ref<T>& v, const std::function<Object*(Object*)>& remap) {
    if (T* target = v.Get()) v = static_cast<T*>(remap(target));
  }
};

// An asset, by its path under the assets folder.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr const char* kName = "Asset";
  static constexpr bool kResource = true;
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<T>& v, FieldContext&) {
    if (detail::JsonIsNull(j)) {
      v = nullptr;
      return {};
    }
    std::string path;
    if (std::string e = detail::JsonToPath(j, path); !e.empty()) return e;
    v = std::dynamic_pointer_cast<T>(detail::LoadAsset(typeid(T), path));
    return v ? std::string() : "cannot load asset \"" + path + "\"";
  }
  // A text names an asset; one that cannot be found leaves the field empty.
  static std::string FromText(std::string_view t, std::shared_ptr<T>& v) {
    v = std::dynamic_pointer_cast<T>(detail::LoadAsset(typeid(T), std::string(t)));
    return {};
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "Array";
  static std::string FromJson(const nlohmann::json& j, std::vector<T>& v, FieldContext& context) {
    if (!detail::JsonIsArray(j)) return "expected an array";
    std::vector<T> items(detail::JsonSize(j));
    for (size_t i = 0; i < items.size(); ++i)
      if (std::string e = FieldCodec<T>::FromJson(*detail::JsonElement(j, i), items[i], context); !e.empty())
        return "element " + std::to_string(i) + ": " + e;
    v = std::move(items);
    return {};
  }
};

namespace detail {
template <class Codec, class = void>
struct HasText : std::false_type {};
template <class Codec>
struct HasText<Codec, std::void_t<decltype(&Codec::FromText)>> : std::true_type {};
template <class Codec, class = void>
struct HasRemap : std::false_type {};
template <class Codec>
struct HasRemap<Codec, std::void_t<decltype(&Codec::Remap)>> : std::true_type {};
template <class Codec, class = void>
struct IsResource : std::false_type {};
template <class Codec>
struct IsResource<Codec, std::void_t<decltype(Codec::kResource)>> : std::true_type {};
}  // namespace detail

template <class C, class M>
FieldTable& FieldTable::Add(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<Object, C>, "fields belong to engine objects");
  using Codec = FieldCodec<M>;
  Field field;
  field.name = std::move(name);
  field.typeName = Codec::kName;
  field.resource = detail::IsResource<Codec>::value;
  field.fromJson = [member](Object& o, const nlohmann::json& j, FieldContext& context) {
    return Codec::FromJson(j, static_cast<C&>(o).*member, context);
  };
  if constexpr (detail::HasText<Codec>::value)
    field.fromText = [member](Object& o, std::string_view t) { return Codec::FromText(t, static_cast<C&>(o).*member); };
  if constexpr (detail::HasRemap<Codec>::value)
    field.remap = [member](Object& o, const std::function<Object*(Object*)>& remap) {
      Codec::Remap(static_cast<C&>(o).*member, remap);
    };
  fields_.push_back(std::move(field));
  return *this;
}

template <class C, class M>
FieldTable& FieldTable::Add(std::string name, M C::*member, double min, double max) {
  using Codec = FieldCodec<M>;
  Add(std::move(name), member);
  Field& field = fields_.back();
  field.fromJson = [member, min, max](Object& o, const nlohmann::json& j, FieldContext& context) {
    M value{};
    std::string e = Codec::FromJson(j, value, context);
    if (e.empty()) e = detail::CheckRanges(value, min, max);
    if (e.empty()) static_cast<C&>(o).*member = value;
    return e;
  };
  if constexpr (detail::HasText<Codec>::value)
    field.fromText = [member, min, max](Object& o, std::string_view t) {
      M value{};
      std::string e = Codec::FromText(t, value);
      if (e.empty()) e = detail::CheckRanges(value, min, max);
      if (e.empty()) static_cast<C&>(o).*member = value;
      return e;
    };
  return *this;
}

template <class C>
FieldTable& FieldTable::AddOperation(std::string name, void (C::*operation)()) {
  static_assert(std::is_base_of_v<Object, C>, "operations belong to engine objects");
  operations_.push_back({std::move(name), [operation](Object& o) { (static_cast<C&>(o).*operation)(); }});
  return *this;
}

template <class C, class E>
FieldTable& FieldTable::AddEnum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
  Field field;
  field.name = std::move(name);
  field.typeName = "Enum";
  auto byName = [names](std::string_view text, E& out) -> std::string {
    for (const auto& [n, value] : names)
      if (n == text) {
        out = value;
        return {};
      }
    return "unknown value \"" + std::string(text) + "\"";
  };
  field.fromJson = [member, byName](Object& o, const nlohmann::json& j, FieldContext&) -> std::string {
    E& target = static_cast<C&>(o).*member;
    std::string text;
    if (detail::JsonToString(j, text).empty()) return byName(text, target);
    long long n = 0;
    if (std::string e = detail::JsonToInteger(j, INT32_MIN, INT32_MAX, n); !e.empty())
      return "expected a name or a number";
    target = static_cast<E>(n);
    return {};
  };
  field.fromText = [member, byName](Object& o, std::string_view t) { return byName(t, static_cast<C&>(o).*member); };
  fields_.push_back(std::move(field));
  return *this;
}

}  // namespace engine
