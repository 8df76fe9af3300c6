/*
 * Adds two component classes to the type registry under their data-file names; calling it again
 * replaces those entries instead of doubling them.
 */
#include "engine/fx/FxRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/gfx/GfxRegistration.h"

namespace engine {

void RegisterFxComponents() {
  RegisterGfxAssetLoaders();
  ComponentTypes::Register<ParticleSystem>("ParticleSystem");
  ComponentTypes::Register<TextMesh>("TextMesh");
}

}  // namespace engine
