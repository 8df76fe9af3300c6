/*
 * Encodes a picture as PNG in memory, collecting the encoder's output in a string.
 */
#include "engine/gfx/FrameImage.h"

#include <stb/stb_image_write.h>

namespace engine {

std::string FrameImage::ToPng() const {
  std::string png;
  // The buffer must hold exactly three bytes per pixel, 12 for 2 × 2, or the encoder would misread
  // it.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return png;
  const auto append = [](void* out, void* bytes, int count) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), static_cast<size_t>(count));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) png.clear();
  return png;
}

}  // namespace engine
