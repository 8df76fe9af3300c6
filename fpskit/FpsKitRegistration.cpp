#include "fpskit/FpsKitRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "fpskit/arena/FreeCamera.h"
#include "fpskit/arena/MovingPlatform.h"

namespace fpskit {

void RegisterFpsKitComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<FreeCamera>("FreeCamera");
  ComponentTypes::Register<MovingPlatform>("MovingPlatform");
}

}  // namespace fpskit
