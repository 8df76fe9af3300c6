/*
 * Loads fonts and measures text by asking the shared GUI state for a family and its baked face.
 */
#include "engine/gui/Font.h"

#include <cfloat>

#include "engine/gui/GuiState.h"

namespace engine {

Font Font::Load(const std::string& path, float pixelSize) {
  return Font(gui::GuiState::Get().LoadFamily(path, pixelSize));
}

float Font::PixelSize() const { return data_ ? data_->pixelSize : gui::GuiState::Get().DefaultFontSize(); }

glm::vec2 Font::Measure(std::string_view text, float size, float wrapWidth) const {
  if (text.empty()) return glm::vec2(0.0f);
  // The lookup hands back a face together with its size, and the measuring below uses that size,
  // not the requested one.
  const auto face = gui::GuiState::Get().Face(data_.get(), size > 0.0f ? size : PixelSize());
  const ImVec2 s = face.font->CalcTextSizeA(face.size, FLT_MAX, wrapWidth > 0.0f ? wrapWidth : 0.0f, text.data(),
                                            text.data() + text.size());
  return {s.x, s.y};
}

}  // namespace engine
