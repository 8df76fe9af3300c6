/*
 * Lays out single lines of text as textured quads and serves the GUI's glyph atlas as an engine
 * texture to draw them with. Both sides go through GuiState, and asking for a face may bake it and
 * so change the version. Lay out first, then fetch the texture, and redo quads kept from an older
 * version.
 */
#include "engine/gui/GlyphAtlas.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

#include "engine/gfx/Texture.h"
#include "engine/gui/GuiState.h"

namespace engine {
namespace {
gui::GuiState::FaceChoice FaceOf(const Font& font, float size) {
  return gui::GuiState::Get().Face(FontAccess::Family(font), size > 0.0f ? size : font.PixelSize());
}
}  // namespace

float GlyphAtlas::LayoutLine(const Font& font, float size, std::string_view line, std::vector<Quad>& quads) {
  const auto face = FaceOf(font, size);
  // Glyph metrics are stored at the baked size. Baked at 32 and drawn at 16, the scale is 0.5 and
  // an advance of 20 moves the pen 10.
  const float scale = face.size / face.font->FontSize;
  const char* end = line.data() + line.size();
  float x = 0.0f;
  for (const char* s = line.data(); s < end;) {
    unsigned int c = 0;
    // Steps at least one byte, so the loop ends whatever the decoder returns.
    s += std::max(1, ImTextCharFromUtf8(&c, s, end));
    if (c == '\r' || c == 0) continue;
    const ImFontGlyph* glyph = face.font->FindGlyph(static_cast<ImWchar>(c <= IM_UNICODE_CODEPOINT_MAX ? c : 0xFFFD));
    if (!glyph) continue;
    // The atlas's rows run down and the texture's up: v turns over.
    if (glyph->Visible)
      quads.push_back({{x + glyph->X0 * scale, -glyph->Y1 * scale},
                       {x + glyph->X1 * scale, -glyph->Y0 * scale},
                       {glyph->U0, 1.0f - glyph->V1},
                       {glyph->U1, 1.0f - glyph->V0}});
    x += glyph->AdvanceX * scale;
  }
  return x;
}

float GlyphAtlas::LineHeight(const Font& font, float size) { return FaceOf(font, size).size; }

unsigned GlyphAtlas::Version() { return gui::GuiState::Get().AtlasVersion(); }

std::shared_ptr<Texture> GlyphAtlas::GetTexture() {
  static std::shared_ptr<Texture> texture;
  static unsigned version = 0;
  const unsigned current = Version();  // first: it makes the GUI's context
  if (texture && version == current) return texture;
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // The old texture, null if there is none yet, goes out with its version unchanged, so a later
  // call tries again.
  if (!atlas.IsBuilt() && atlas.Locked) return texture;  // baked while the GUI draws; built before its next frame
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  std::vector<Color32> rgba(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Copies the rows in reverse order: with a height of 4, row 0 receives atlas row 3.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * width], pixels + static_cast<size_t>(height - 1 - y) * width * 4,
                static_cast<size_t>(width) * 4);
  texture = std::make_shared<Texture>(width, height, std::move(rgba));
  texture->SetWrap(WrapMode::Clamp);
  version = current;
  return texture;
}

}  // namespace engine
