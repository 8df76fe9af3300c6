#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/gui/Font.h"

namespace engine {

class Texture;

// The GUI's baked glyphs, for text drawn outside the GUI (text in the world). Baking a new face
// moves every glyph in the atlas: glyph coordinates and the texture of one Version() go together.
class GlyphAtlas {
 public:
  struct Quad {
    glm::vec2 min, max;      // pixels from the pen at the top of the line: x right, y up
    glm::vec2 uvMin, uvMax;  // in GetTexture()
  };
  // Appends the quads of one line (UTF-8, no line breaks) set from x = 0 in `font` at `size` pixels (0: the
  // font's own size), one for each glyph with ink; returns the line's width. Bakes that size when the atlas is
  // free, as the GUI does.
  static float LayoutLine(const Font& font, float size, std::string_view line, std::vector<Quad>& quads);
  // The height of one line in `font` at `size` pixels (0: the font's own size).
  static float LineHeight(const Font& font, float size);
  static unsigned Version();
  // The atlas as a texture, white with the glyphs' coverage as alpha; made anew for each version.
  static std::shared_ptr<Texture> GetTexture();
};

}  // namespace engine
