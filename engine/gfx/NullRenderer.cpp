/*
 * Registers the asset loaders and reports the configured screen size; destruction reports zero,
 * returning Screen::Size to its fallback.
 */
#include "engine/gfx/NullRenderer.h"

#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Screen.h"

namespace engine {

NullRenderer::NullRenderer() {
  RegisterGfxAssetLoaders();
  Screen::SetSize(Engine::Instance().Options().screenSize);
}

NullRenderer::~NullRenderer() { Screen::SetSize({0, 0}); }

}  // namespace engine
