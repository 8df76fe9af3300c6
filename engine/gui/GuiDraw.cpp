/*
 * Draws styled boxes, text and images into an ImGui draw list, taking rectangles already in screen
 * pixels. DrawStyled paints the background and border, then hands the padded area to DrawContent.
 * That breaks the text into lines, sets image and text side by side as one block and aligns the
 * block in the area.
 */
#include "engine/gui/GuiDraw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/gui/GuiState.h"

namespace engine::gui {
namespace {
constexpr float kImageTextGap = 6.0f;

// Points into the text given to BreakLines and owns nothing, so that text must outlive the line.
struct Line {
  const char* begin;
  const char* end;
  float width;
};

// Lines of the text as drawn: broken at newlines and, when wrapWidth > 0, between words.
void BreakLines(const ImFont& font, float size, std::string_view text, float wrapWidth, std::vector<Line>& lines) {
  lines.clear();
  const char* s = text.data();
  const char* end = s + text.size();
  const float scale = size / font.FontSize;
  while (s < end) {
    const char* lineEnd = std::find(s, end, '\n');
    if (wrapWidth > 0.0f) {
      // The tolerance keeps a text in the width it measured at: the wrap sums advances differently.
      const char* wrapAt = font.CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth + 1.0f);
      // When no break is found past the start, the line takes one byte, or none if it is empty, so
      // the loop still moves on.
      lineEnd = wrapAt > s ? wrapAt : std::min(lineEnd, s + 1);
    }
    const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, lineEnd).x;
    lines.push_back({s, lineEnd, width});
    s = lineEnd;
    // Exactly one newline is skipped, which keeps blank lines; after a wrap the spaces go, so that
    // the next line does not start with them.
    if (s < end && *s == '\n') {
      ++s;
    } else {
      while (s < end && *s == ' ') ++s;
    }
  }
  // The loop ends with the text, so the empty line after a final newline is added here: "a\n"
  // gives two lines.
  if (!text.empty() && text.back() == '\n') lines.push_back({end, end, 0.0f});
}

float AlignFactor(TextAnchor a, bool horizontal) {
  // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2, factor 1,
  // and row 1, factor 0.5.
  const int i = static_cast<int>(a);
  return (horizontal ? i % 3 : i / 3) * 0.5f;
}

ImVec4 ClipVec(const Rect& r) { return {r.x, r.y, r.xMax(), r.yMax()}; }

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  // Rectangles that do not meet give a size of 0, not a negative one.
  return {x0, y0, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x0), std::max(0.0f, std::min(a.yMax(), b.yMax()) - y0)};
}
}  // namespace

ImU32 ToColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

void DrawStyled(ImDrawList& list, const Rect& screen, const GuiContent& content, const GuiStyle& style,
                const GuiStyleState& state) {
  const ImVec2 a(screen.x, screen.y), b(screen.xMax(), screen.yMax());
  if (state.background.a > 0.0f) list.AddRectFilled(a, b, ToColor(state.background), style.cornerRadius);
  if (style.borderWidth > 0.0f && state.border.a > 0.0f) {
    // The stroke is centred on its path, so half its width inward keeps it inside the rectangle.
    const float inset = style.borderWidth * 0.5f;
    list.AddRect(ImVec2(a.x + inset, a.y + inset), ImVec2(b.x - inset, b.y - inset), ToColor(state.border),
                 style.cornerRadius, 0, style.borderWidth);
  }
  if (content.text.empty() && !content.image) return;
  const Rect clip = Intersect(screen, GuiState::Get().Top().clip);
  DrawContent(list, style.padding.Shrink(screen), clip, content, style, style.alignment, state.textColor);
}

void DrawContent(ImDrawList& list, const Rect& area, const Rect& clip, const GuiContent& content, const GuiStyle& style,
                 TextAnchor alignment, const glm::vec4& color) {
  const auto face = GuiState::Get().Face(FontAccess::Family(style.EffectiveFont()), style.EffectiveFontSize());
  glm::vec2 image(0.0f);
  if (content.image && content.image->Width() > 0 && content.image->Height() > 0) {
    image = glm::vec2(content.image->Width(), content.image->Height());
    // An image alone must fit both ways, one beside text only the height, and neither is enlarged.
    // A 64 by 32 image in a 100 by 16 area becomes 32 by 16.
    const float fit =
        content.text.empty() ? std::min(area.width / image.x, area.height / image.y) : area.height / image.y;
    image *= std::clamp(fit, 0.0f, 1.0f);
  }
  const float gap = image.x > 0.0f && !content.text.empty() ? kImageTextGap : 0.0f;
  // Kept between calls to reuse its memory; its contents last only until the next call.
  static std::vector<Line> lines;
  // At least 1, because 0 would turn wrapping off.
  const float wrap = style.wordWrap ? std::max(1.0f, area.width - image.x - gap) : 0.0f;
  BreakLines(*face.font, face.size, content.text, wrap, lines);
  float textWidth = 0.0f;
  for (const Line& l : lines) textWidth = std::max(textWidth, l.width);
  const float textHeight = static_cast<float>(lines.size()) * face.size;
  const glm::vec2 block(image.x + gap + textWidth, std::max(image.y, textHeight));
  const float ax = AlignFactor(alignment, true), ay = AlignFactor(alignment, false);
  // Rounded down to whole pixels: a block of 75 centred in 200 starts at 62, not 62.5.
  const float x = std::floor(area.x + (area.width - block.x) * ax);
  const float y = std::floor(area.y + (area.height - block.y) * ay);

  if (image.x > 0.0f) {
    const Rect r{x, y + std::floor((block.y - image.y) * 0.5f), image.x, image.y};
    DrawImage(list, r, content.image, ImVec2(0, 1), ImVec2(1, 0));
  }
  const ImVec4 clipRect = ClipVec(clip);
  const ImU32 textColor = ToColor(color);
  const ImU32 shadow = ToColor({0.0f, 0.0f, 0.0f, style.textShadow * color.a});
  const float textX = x + image.x + gap;
  float lineY = y + std::floor((block.y - textHeight) * 0.5f);
  for (const Line& l : lines) {
    // Each line is aligned within the widest one by the same factor as the block.
    const ImVec2 p(std::floor(textX + (textWidth - l.width) * ax), lineY);
    if (style.textShadow > 0.0f)
      list.AddText(face.font, face.size, ImVec2(p.x + 1, p.y + 1), shadow, l.begin, l.end, 0.0f, &clipRect);
    list.AddText(face.font, face.size, p, textColor, l.begin, l.end, 0.0f, &clipRect);
    lineY += face.size;
  }
}

void DrawImage(ImDrawList& list, const Rect& screen, Texture* texture, ImVec2 uvTopLeft, ImVec2 uvBottomRight) {
  if (!texture) return;
  const unsigned handle = texture->GlHandle();
  if (handle == 0) return;
  list.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(handle)), ImVec2(screen.x, screen.y),
                ImVec2(screen.xMax(), screen.yMax()), uvTopLeft, uvBottomRight);
}

}  // namespace engine::gui
