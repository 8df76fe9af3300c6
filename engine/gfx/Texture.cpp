/*
 * Decodes PNG files into rows of RGBA pixels and uploads them as a GL texture on first use.
 * LoadFile reads the bytes and passes them to Decode, while Load goes through the asset system.
 * GlHandle does the GL work: it uploads once per context generation and applies filter and wrap
 * when they are marked as changed. The setters only leave that mark, so they need no context. The
 * pixels stay in memory after the upload, ready for a later context.
 */
#include "engine/gfx/Texture.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/GlContext.h"

namespace engine {

namespace {
// The image in a PNG's bytes; `name` names them in messages.
std::shared_ptr<Texture> Decode(std::string_view png, const std::string& name) {
  // Only PNG: the one format the project ships, and the only decoder its files exercise.
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (!png.starts_with(kSignature)) {
    Log::Error(Cat(name, ": not a PNG image"));
    return nullptr;
  }
  const auto* bytes = reinterpret_cast<const stbi_uc*>(png.data());
  const int length = static_cast<int>(png.size());  // Texture::kMaxFileBytes keeps it in range
  int width = 0, height = 0, channels = 0;
  // Reads the header without decoding pixels, so an oversized image is refused before memory is
  // taken for it. The largest one accepted, 8192 by 8192, needs 256 MiB at four bytes a pixel.
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    Log::Error(Cat(name, ": cannot load the image: ", stbi_failure_reason()));
    return nullptr;
  }
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    Log::Error(Cat(name, ": a ", width, "x", height, " image; width and height must be in 1..", Texture::kMaxSide));
    return nullptr;
  }
  // The 4 asks for RGBA whatever the file holds; images without alpha come out opaque.
  stbi_uc* data = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
  if (!data) {
    Log::Error(Cat(name, ": cannot load the image: ", stbi_failure_reason()));
    return nullptr;
  }
  // The file's first row is the top of the image; ours is the bottom.
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Relies on Color32 being exactly four bytes in the order red, green, blue, alpha.
  const auto* source = reinterpret_cast<const Color32*>(data);
  // With height 3, row 0 is copied from source row 2, row 1 from 1 and row 2 from 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(source + static_cast<size_t>(height - 1 - y) * width, width,
                pixels.begin() + static_cast<size_t>(y) * width);
  stbi_image_free(data);
  return std::make_shared<Texture>(width, height, std::move(pixels));
}
}  // namespace

Texture::Texture(int width, int height, std::vector<Color32> rgba) {
  // On a mismatch the members keep their defaults, 0 by 0 without pixels, so GetPixel returns
  // transparent black and GlHandle returns 0.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Error(Cat("Texture: ", rgba.size(), " pixels do not make a ", width, "x", height, " image"));
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
}

Texture::~Texture() { gl::DeleteTexture(generation_, handle_); }

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  std::string error;
  const std::optional<std::string> bytes = File::Read(path, kMaxFileBytes, error);
  if (!bytes) {
    Log::Error(error);
    return nullptr;
  }
  return Decode(*bytes, path);
}

std::shared_ptr<Texture> Texture::Load(const std::string& relative) {
  RegisterGfxAssetLoaders();
  return Assets::Load<Texture>(relative);
}

Color32 Texture::GetPixel(int x, int y) const {
  // Also covers the empty texture, where every x is at or past a width of 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32{0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetFilter(FilterMode filter) {
  filter_ = filter;
  samplingDirty_ = true;
}

void Texture::SetWrap(WrapMode wrap) {
  wrap_ = wrap;
  samplingDirty_ = true;
}

unsigned Texture::GlHandle() {
  const unsigned generation = gl::Generation();
  if (generation == 0 || pixels_.empty()) return 0;
  if (generation_ != generation) {  // the old context is gone with its names
    generation_ = generation;
    handle_ = 0;
  }
  if (!handle_) {
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    // Rows are packed without padding. This setting belongs to the context, so other code may have
    // left a different value.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    gl::FrameCounters().uploadedBytes += pixels_.size() * sizeof(Color32);
    // A new GL texture starts with a minifying filter that needs mipmaps. None are uploaded, so it
    // would be incomplete until the block below sets the filter.
    samplingDirty_ = true;
  }
  if (samplingDirty_) {
    // Needed when only a setter ran since the upload. The texture stays bound to the active unit,
    // but a call with nothing to update binds nothing, so callers must bind the handle themselves.
    glBindTexture(GL_TEXTURE_2D, handle_);
    const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrap_ == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplingDirty_ = false;
  }
  return handle_;
}

}  // namespace engine
