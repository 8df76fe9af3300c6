#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/gfx/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA image kept on the CPU and uploaded to the GPU when first drawn. Pixel rows run from the
// bottom (v = 0) up, so (x, y) has y up like texture coordinates.
class Texture : public Object {
 public:
  // `rgba` holds width × height pixels, rows from the bottom up; a wrong size gives an empty texture (logged).
  Texture(int width, int height, std::vector<Color32> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() override;

  // Limits of a texture file: the file's size, checked before reading it, and the image's width and height,
  // checked before decoding it.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;
  static constexpr int kMaxSide = 8192;

  // A PNG by full path; null after logging why.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  // A texture under the assets folder ("textures/atlas.png"), loaded once and shared.
  static std::shared_ptr<Texture> Load(const std::string& relative);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Transparent black outside the image.
  Color32 GetPixel(int x, int y) const;
  const std::vector<Color32>& Pixels() const { return pixels_; }

  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode filter);
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode wrap);

  // Engine-internal (the GL backend and the GUI): the GL texture name, uploading first if needed.
  // 0 while no GL context exists.
  unsigned GlHandle();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  unsigned generation_ = 0;
  unsigned handle_ = 0;
  bool samplingDirty_ = true;
};

}  // namespace engine
