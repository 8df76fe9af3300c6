#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A font face at a pixel size, baked into the GUI's glyph atlas. A default-constructed Font is
// the default font (DejaVu Sans when the system has it, else a built-in bitmap font).
class Font {
 public:
  Font() = default;
  // Loads a TrueType file; a missing or unreadable file logs an error and gives the default font.
  // Fonts loaded while a frame is being drawn take effect from the next frame.
  static Font Load(const std::string& path, float pixelSize);

  float PixelSize() const;
  bool IsDefault() const { return !data_; }
  // Size of the text drawn at `size` pixels (0: the font's own), wrapped at `wrapWidth` when > 0.
  glm::vec2 Measure(std::string_view text, float size, float wrapWidth = 0.0f) const;
  bool operator==(const Font& other) const { return data_ == other.data_; }

  struct Data;  // engine-internal

 private:
  explicit Font(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  friend struct FontAccess;
  std::shared_ptr<Data> data_;
};

}  // namespace engine
