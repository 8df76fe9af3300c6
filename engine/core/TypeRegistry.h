#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FieldTable.h"

namespace engine {

class Component;

// The classes that data files may name, each with a factory, a copier and its field table.
// A class with a static Fields() returning its FieldTable is registered with that table.
template <class Base>
class TypeRegistry {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Base>()> create;
    std::function<std::unique_ptr<Base>(const Base&)> copy;  // null when the class cannot be copied
    FieldTable fields;
  };

  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T>);
    Type type{std::move(name), typeid(T), [] { return std::make_unique<T>(); }, nullptr, {}};
    if constexpr (std::is_copy_constructible_v<T>)
      type.copy = [](const Base& original) { return std::make_unique<T>(static_cast<const T&>(original)); };
    if constexpr (requires { T::Fields(); }) type.fields = T::Fields();
    for (Type& t : Types())
      if (t.name == type.name) {
        t = std::move(type);
        return;
      }
    Types().push_back(std::move(type));
  }

  static const Type* Find(std::string_view name) {
    for (const Type& t : Types())
      if (t.name == name) return &t;
    return nullptr;
  }
  static const Type* Find(const std::type_info& info) {
    for (const Type& t : Types())
      if (t.type == std::type_index(info)) return &t;
    return nullptr;
  }

 private:
  static std::vector<Type>& Types() {
    static std::vector<Type> types;
    return types;
  }
};

using ComponentTypes = TypeRegistry<Component>;

}  // namespace engine
