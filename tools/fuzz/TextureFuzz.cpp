// Feeds arbitrary bytes to the texture loader as a PNG file, with its limits on the file and the image, and
// reads every pixel back. Built and run by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzAssets assets = [] {
    engine::RegisterGfxAssetLoaders();
    return fuzz::FuzzAssets();
  }();
  engine::LogCapture quiet;
  assets.Put("textures/Fuzz.png", data, size);
  const auto texture = engine::Texture::Load("textures/Fuzz.png");
  if (!texture) return 0;
  const int width = texture->Width(), height = texture->Height();
  if (width < 1 || height < 1 || width > engine::Texture::kMaxSide || height > engine::Texture::kMaxSide)
    __builtin_trap();
  unsigned sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) sum += texture->GetPixel(x, y).a;
  (void)sum;
  return 0;
}
