// Feeds arbitrary material files to the engine's material loader (an input can name the shipped shaders and
// textures) and reads back what the renderer reads from a material. Built and run by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzAssets assets = [] {
    engine::RegisterGfxAssetLoaders();
    return fuzz::FuzzAssets();
  }();
  engine::LogCapture quiet;
  assets.Put("materials/Fuzz.json", data, size);
  const auto material = engine::Material::Load("materials/Fuzz.json");
  if (!material) return 0;
  if (!material->GetShader()) __builtin_trap();
  (void)material->Blend();
  for (const auto& [name, property] : material->Properties()) {
    (void)material->GetFloat(name);
    (void)material->GetVector(name);
    (void)material->GetMatrix(name);
  }
  if (const auto& texture = material->MainTexture())
    if (texture->Pixels().size() != static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
      __builtin_trap();
  return 0;
}
