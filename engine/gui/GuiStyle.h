#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/Font.h"
#include "engine/gui/Rect.h"
#include "engine/gui/TextAnchor.h"

namespace engine {

class Texture;

// What a control shows: text, an image, or both (image left of the text). Non-owning: the text
// only needs to live for the call.
struct GuiContent {
  GuiContent() = default;
  GuiContent(const char* text) : text(text) {}
  GuiContent(std::string_view text) : text(text) {}
  GuiContent(const std::string& text) : text(text) {}
  GuiContent(Texture* image) : image(image) {}
  GuiContent(const std::shared_ptr<Texture>& image) : image(image.get()) {}
  GuiContent(std::string_view text, Texture* image) : text(text), image(image) {}

  std::string_view text;
  Texture* image = nullptr;
};

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  Rect Shrink(const Rect& r) const { return {r.x + left, r.y + top, r.width - Horizontal(), r.height - Vertical()}; }
};

// Colours of a style in one interaction state; RGBA in 0..1.
struct GuiStyleState {
  glm::vec4 background{0.0f};  // alpha 0: no background drawn
  glm::vec4 textColor{1.0f};
  glm::vec4 border{0.0f};  // outline, drawn when the style's borderWidth > 0
};

// How a control looks and how much room it asks of the layout.
struct GuiStyle {
  GuiStyleState normal;
  GuiStyleState hover;       // buttons and slider thumbs: pointer over the control
  GuiStyleState active;      // buttons and slider thumbs: control held down
  std::optional<Font> font;  // empty: the skin's font
  float fontSize = 0.0f;     // 0: the font's own size
  RectOffset padding;        // between the rectangle's edge and its content
  RectOffset margin;         // room the layout keeps around the control
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  float fixedWidth = 0.0f;   // > 0: the layout always gives this width
  float fixedHeight = 0.0f;  // > 0: the layout always gives this height
  bool stretchWidth = false;
  bool stretchHeight = false;
  float cornerRadius = 0.0f;
  float borderWidth = 0.0f;
  float textShadow = 0.0f;  // opacity of a dark shadow under the text, for text over the scene

  // Size of the content plus padding, without wrapping.
  glm::vec2 CalcSize(const GuiContent& content) const;
  // Height of the content plus padding when the rectangle is `width` wide (wraps if wordWrap).
  float CalcHeight(const GuiContent& content, float width) const;
  // The font this style draws with and its pixel size.
  const Font& EffectiveFont() const;
  float EffectiveFontSize() const;

  // This style with its font size, padding, margin, fixed sizes and corners times `factor`.
  GuiStyle Scaled(float factor) const;

  // A style that draws nothing and has no padding or margin (the default for groups).
  static const GuiStyle& None();
};

// The set of styles the fixed-position and layout controls use by default.
struct GuiSkin {
  Font font;
  GuiStyle box;
  GuiStyle label;
  GuiStyle button;
  GuiStyle window;
  GuiStyle horizontalSlider;
  GuiStyle horizontalSliderThumb;
  GuiStyle scrollView;

  // Every style scaled by `factor` (see GuiStyle::Scaled).
  GuiSkin Scaled(float factor) const;

  // Dark translucent rounded boxes, light text, highlighted hover.
  static GuiSkin Default();
};

}  // namespace engine
