#pragma once
#include <climits>
#include <concepts>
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

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldTable;
class GameObject;
class Transform;

// A record: a plain value struct (not an engine object) with its own static Fields() table. A
// record is the value of a field, set in a scene file as a JSON object of its fields.
template <class R>
concept FieldRecord = !std::is_base_of_v<Object, R> && requires {
  { R::Fields() } -> std::same_as<FieldTable>;
};

// What a field's setter writes into: an engine object, or a record.
class FieldOwner {
 public:
  FieldOwner(Object& object) : address_(&object) {}
  template <FieldRecord R>
  FieldOwner(R& record) : address_(&record) {}

  template <class C>
  C& As() const {
    if constexpr (std::is_base_of_v<Object, C>)
      return static_cast<C&>(*static_cast<Object*>(address_));
    else
      return *static_cast<C*>(address_);
  }

 private:
  void* address_;
};

// Resolves the references of a scene or prefab file while its fields are set.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual GameObject* FindObject(std::string_view path) = 0;
};

using ObjectRemap = std::function<Object*(Object*)>;

// One named field of a class: how to set it from a scene file's JSON value or from a text.
// Each setter returns an error text, empty on success; an error about a value inside the field
// (a record's field, an array's element) starts with its path below the field (see SplitFieldError).
struct Field {
  std::string name;
  std::string typeName;
  bool resource = false;  // the value is the path of an asset
  std::function<std::string(FieldOwner, const nlohmann::json&, FieldContext&)> fromJson;
  std::function<std::string(FieldOwner, std::string_view)> fromText;  // null: the type has no text form
  // Redirects the field's references through `remap` (used when copying objects).
  std::function<void(FieldOwner, const ObjectRemap& remap)> remap;
};

// Splits a setter's error into the path below the field (".movement.gravity", "[0].wheel"; empty
// for an error about the field's own value) and the message.
std::pair<std::string, std::string> SplitFieldError(const std::string& error);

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

  // Sets the fields a JSON object names; on the first refused value returns its error, with the
  // path of that field, and stops (what was set before stays set).
  std::string SetFromJson(FieldOwner owner, const nlohmann::json& fields, FieldContext& context) const;
  // Redirects the references of every field through `remap`.
  void Remap(FieldOwner owner, const ObjectRemap& remap) const;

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
// A layer by its name or its number.
std::string JsonToLayer(const nlohmann::json& j, int& out);
std::string JsonToLayerMask(const nlohmann::json& j, LayerMask& out);
std::string JsonToCurve(const nlohmann::json& j, KeyedCurve& out);
// The error of a value inside a field, at `step` (".name" or "[index]") below it.
std::string Within(std::string_view step, const std::string& error);
const nlohmann::json* JsonElement(const nlohmann::json& array, size_t i);  // null when not an array
size_t JsonSize(const nlohmann::json& j);
bool JsonIsArray(const nlohmann::json& j);
bool JsonIsNull(const nlohmann::json& j);
std::shared_ptr<Object> LoadAsset(const std::type_info& type, const std::string& path);
template <class T, class G>
T* ComponentOn(G* object) {  // G keeps the call dependent, so GameObject may be incomplete here
  return object->template GetComponent<T>();
}
template <class T, class G>
T* TransformOf(G* object) {
  return &object->transform();
}
template <class Codec, class = void>
struct HasText : std::false_type {};
template <class Codec>
struct HasText<Codec, std::void_t<decltype(&Codec::FromText)>> : std::true_type {};
template <class M>
concept Remappable = requires(M& v, const ObjectRemap& remap) {
  FieldCodec<M>::Remap(v, remap);
};
template <class Codec, class = void>
struct IsResource : std::false_type {};
template <class Codec>
struct IsResource<Codec, std::void_t<decltype(Codec::kResource)>> : std::true_type {};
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

// A reference to a scene object, its transform, or a component of type T on it, given by its path.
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
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = detail::TransformOf<T>(object);
    } else {
      T* component = detail::ComponentOn<T>(object);
      if (!component) return "object \"" + path + "\" has no component of the field's type";
      v = component;
    }
    return {};
  }
  static void Remap(Ref<T>& v, const ObjectRemap& remap) {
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

// Elements start from their type's defaults; an array with a refused element leaves the field as it was.
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "Array";
  static std::string FromJson(const nlohmann::json& j, std::vector<T>& v, FieldContext& context) {
    if (!detail::JsonIsArray(j)) return "expected an array";
    std::vector<T> items(detail::JsonSize(j));
    for (size_t i = 0; i < items.size(); ++i)
      if (std::string e = FieldCodec<T>::FromJson(*detail::JsonElement(j, i), items[i], context); !e.empty())
        return detail::Within("[" + std::to_string(i) + "]", e);
    v = std::move(items);
    return {};
  }
  static void Remap(std::vector<T>& v, const ObjectRemap& remap) requires detail::Remappable<T> {
    for (T& item : v) FieldCodec<T>::Remap(item, remap);
  }
};

// A record, from a JSON object of some of its fields; a refused value leaves the whole record as it was.
template <FieldRecord R>
struct FieldCodec<R> {
  static constexpr const char* kName = "Record";
  static const FieldTable& Table() {
    static const FieldTable table = R::Fields();
    return table;
  }
  static std::string FromJson(const nlohmann::json& j, R& v, FieldContext& context) {
    R value = v;
    if (std::string e = Table().SetFromJson(value, j, context); !e.empty()) return e;
    v = std::move(value);
    return {};
  }
  static void Remap(R& v, const ObjectRemap& remap) { Table().Remap(v, remap); }
};

// A curve, from its keys: [[time, value], ...] in any order.
template <>
struct FieldCodec<KeyedCurve> {
  static constexpr const char* kName = "Curve";
  static std::string FromJson(const nlohmann::json& j, KeyedCurve& v, FieldContext&) {
    return detail::JsonToCurve(j, v);
  }
};

// A mask number, or an array of layers by name (or number).
template <>
struct FieldCodec<LayerMask> {
  static constexpr const char* kName = "LayerMask";
  static std::string FromJson(const nlohmann::json& j, LayerMask& v, FieldContext&) {
    return detail::JsonToLayerMask(j, v);
  }
};

template <class C, class M>
FieldTable& FieldTable::Add(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<Object, C> || FieldRecord<C>, "fields belong to engine objects and records");
  using Codec = FieldCodec<M>;
  Field field;
  field.name = std::move(name);
  field.typeName = Codec::kName;
  field.resource = detail::IsResource<Codec>::value;
  field.fromJson = [member](FieldOwner o, const nlohmann::json& j, FieldContext& context) {
    return Codec::FromJson(j, o.As<C>().*member, context);
  };
  if constexpr (detail::HasText<Codec>::value)
    field.fromText = [member](FieldOwner o, std::string_view t) { return Codec::FromText(t, o.As<C>().*member); };
  if constexpr (detail::Remappable<M>)
    field.remap = [member](FieldOwner o, const ObjectRemap& remap) { Codec::Remap(o.As<C>().*member, remap); };
  fields_.push_back(std::move(field));
  return *this;
}

template <class C, class M>
FieldTable& FieldTable::Add(std::string name, M C::*member, double min, double max) {
  using Codec = FieldCodec<M>;
  Add(std::move(name), member);
  Field& field = fields_.back();
  field.fromJson = [member, min, max](FieldOwner o, const nlohmann::json& j, FieldContext& context) {
    M value{};
    std::string e = Codec::FromJson(j, value, context);
    if (e.empty()) e = detail::CheckRanges(value, min, max);
    if (e.empty()) o.As<C>().*member = value;
    return e;
  };
  if constexpr (detail::HasText<Codec>::value)
    field.fromText = [member, min, max](FieldOwner o, std::string_view t) {
      M value{};
      std::string e = Codec::FromText(t, value);
      if (e.empty()) e = detail::CheckRanges(value, min, max);
      if (e.empty()) o.As<C>().*member = value;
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
  field.fromJson = [member, byName](FieldOwner o, const nlohmann::json& j, FieldContext&) -> std::string {
    E& target = o.As<C>().*member;
    std::string text;
    if (detail::JsonToString(j, text).empty()) return byName(text, target);
    long long n = 0;
    if (std::string e = detail::JsonToInteger(j, INT32_MIN, INT32_MAX, n); !e.empty())
      return "expected a name or a number";
    target = static_cast<E>(n);
    return {};
  };
  field.fromText = [member, byName](FieldOwner o, std::string_view t) { return byName(t, o.As<C>().*member); };
  fields_.push_back(std::move(field));
  return *this;
}

}  // namespace engine
