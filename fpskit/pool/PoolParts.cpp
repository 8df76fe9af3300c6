/*
 * Gives a class name for logs and data: fixed words for transforms and scene objects, the
 * registered name for components, else the typeid name.
 */
#include "fpskit/pool/PoolParts.h"

#include "engine/core/TypeRegistry.h"

namespace fpskit::pool {

std::string TypeName(const engine::Object& object) {
  if (dynamic_cast<const engine::Transform*>(&object)) return "Transform";
  if (dynamic_cast<const engine::GameObject*>(&object)) return "GameObject";
  const engine::ComponentTypes::Type* type = engine::ComponentTypes::Find(typeid(object));
  return type ? type->name : typeid(object).name();
}

}  // namespace fpskit::pool
