/*
 * Measures the room that content needs in a style, scales styles and skins, and builds the default
 * look. Measuring first settles the font and its size, falling back from the style to the current
 * skin, so a result can change with the skin. CalcSize measures unwrapped text, while CalcHeight
 * takes a given width and may wrap; in both, a fixed size above zero overrides the measured one.
 */
#include "engine/gui/GuiStyle.h"

#include <algorithm>

#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"

namespace engine {
namespace {
constexpr float kImageTextGap = 6.0f;

glm::vec4 Rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

RectOffset Even(float h, float v) { return {h, h, v, v}; }
}  // namespace

// The reference points into this style when it has its own font, so it must not be kept longer
// than the style.
const Font& GuiStyle::EffectiveFont() const { return font ? *font : Gui::Skin().font; }

float GuiStyle::EffectiveFontSize() const { return fontSize > 0.0f ? fontSize : EffectiveFont().PixelSize(); }

// Image and text sit side by side, so widths add up and the larger height counts. Text of 40x18
// with a 32x32 image and padding of 16 and 9 per side gives 40 + 32 + 6 + 32 = 110 by 32 + 18 =
// 50.
glm::vec2 GuiStyle::CalcSize(const GuiContent& content) const {
  glm::vec2 size = EffectiveFont().Measure(content.text, EffectiveFontSize());
  if (content.image) {
    const glm::vec2 image(content.image->Width(), content.image->Height());
    size.x += image.x + (content.text.empty() ? 0.0f : kImageTextGap);
    size.y = std::max(size.y, image.y);
  }
  size += glm::vec2(padding.Horizontal(), padding.Vertical());
  // Applied after the padding, so a fixed size is that of the whole control, padding included.
  if (fixedWidth > 0.0f) size.x = fixedWidth;
  if (fixedHeight > 0.0f) size.y = fixedHeight;
  return size;
}

float GuiStyle::CalcHeight(const GuiContent& content, float width) const {
  if (fixedHeight > 0.0f) return fixedHeight;
  float imageWidth = 0.0f, imageHeight = 0.0f;
  if (content.image) {
    imageWidth = static_cast<float>(content.image->Width()) + (content.text.empty() ? 0.0f : kImageTextGap);
    imageHeight = static_cast<float>(content.image->Height());
  }
  // A wrap width of 0 means no wrapping, so a rectangle too narrow for its padding and image still
  // passes at least 1. A width of 200 with 32 of padding and a 32-pixel image beside text leaves
  // 130.
  const float wrap = wordWrap ? std::max(1.0f, width - padding.Horizontal() - imageWidth) : 0.0f;
  const float text = EffectiveFont().Measure(content.text, EffectiveFontSize(), wrap).y;
  return std::max(text, imageHeight) + padding.Vertical();
}

// Border width and text shadow keep their values. Fixed sizes of 0 stay 0, so a size left to the
// layout remains so.
GuiStyle GuiStyle::Scaled(float factor) const {
  const auto scale = [factor](RectOffset o) {
    return RectOffset{o.left * factor, o.right * factor, o.top * factor, o.bottom * factor};
  };
  GuiStyle scaled = *this;
  // The size is settled before scaling because 0 stands for the font's own size and would stay 0
  // when multiplied: an own size of 18 times 1.5 becomes 27.
  scaled.fontSize = EffectiveFontSize() * factor;
  scaled.padding = scale(padding);
  scaled.margin = scale(margin);
  scaled.fixedWidth *= factor;
  scaled.fixedHeight *= factor;
  scaled.cornerRadius *= factor;
  return scaled;
}

GuiSkin GuiSkin::Scaled(float factor) const {
  GuiSkin scaled = *this;
  // A style added to GuiSkin must be listed here too, or it keeps its unscaled size.
  for (GuiStyle GuiSkin::*style : {&GuiSkin::box, &GuiSkin::label, &GuiSkin::button, &GuiSkin::window,
                                   &GuiSkin::horizontalSlider, &GuiSkin::horizontalSliderThumb, &GuiSkin::scrollView})
    scaled.*style = (this->*style).Scaled(factor);
  return scaled;
}

// One shared instance, made at the first call, so the returned reference stays valid for callers
// that keep it.
const GuiStyle& GuiStyle::None() {
  static const GuiStyle none;
  return none;
}

// GuiState's constructor calls this while its singleton is still being made, so nothing here may
// call GuiState::Get().
GuiSkin GuiSkin::Default() {
  const glm::vec4 text = Rgba(0.94f, 0.95f, 0.97f, 1.0f);
  const glm::vec4 outline = Rgba(1.0f, 1.0f, 1.0f, 0.10f);
  GuiSkin skin;

  GuiStyle& box = skin.box;
  box.normal = {Rgba(0.07f, 0.08f, 0.10f, 0.78f), text, outline};
  // Without this copy the box would lose its background under the pointer, as a default state is
  // transparent.
  box.hover = box.active = box.normal;
  box.padding = Even(10.0f, 8.0f);
  box.margin = Even(4.0f, 4.0f);
  box.alignment = TextAnchor::UpperCenter;
  box.wordWrap = true;
  box.cornerRadius = 8.0f;
  box.borderWidth = 1.0f;

  GuiStyle& label = skin.label;
  label.normal = {glm::vec4(0.0f), text, glm::vec4(0.0f)};
  label.hover = label.active = label.normal;
  label.padding = Even(2.0f, 3.0f);
  label.margin = Even(4.0f, 4.0f);
  label.wordWrap = true;
  label.textShadow = 0.6f;

  GuiStyle& button = skin.button;
  button.normal = {Rgba(0.15f, 0.17f, 0.21f, 0.86f), text, Rgba(1.0f, 1.0f, 1.0f, 0.14f)};
  button.hover = {Rgba(0.24f, 0.29f, 0.37f, 0.92f), Rgba(1.0f, 1.0f, 1.0f, 1.0f), Rgba(0.55f, 0.75f, 1.0f, 0.45f)};
  button.active = {Rgba(0.13f, 0.40f, 0.68f, 0.96f), Rgba(1.0f, 1.0f, 1.0f, 1.0f), Rgba(0.55f, 0.80f, 1.0f, 0.70f)};
  button.padding = Even(16.0f, 9.0f);
  button.margin = Even(4.0f, 4.0f);
  button.alignment = TextAnchor::MiddleCenter;
  button.cornerRadius = 8.0f;
  button.borderWidth = 1.0f;

  GuiStyle& window = skin.window;
  window.normal = {Rgba(0.06f, 0.07f, 0.09f, 1.0f), text, Rgba(1.0f, 1.0f, 1.0f, 0.12f)};
  window.hover = window.active = window.normal;
  // The order is left, right, top, bottom, so the 36 pixels are kept free above the content.
  window.padding = {10.0f, 10.0f, 36.0f, 10.0f};
  window.margin = Even(4.0f, 4.0f);
  window.alignment = TextAnchor::MiddleCenter;
  window.cornerRadius = 10.0f;
  window.borderWidth = 1.0f;

  GuiStyle& slider = skin.horizontalSlider;
  slider.normal = {Rgba(0.20f, 0.22f, 0.27f, 0.90f), text, Rgba(1.0f, 1.0f, 1.0f, 0.10f)};
  slider.hover = slider.active = slider.normal;
  slider.padding = Even(0.0f, 7.0f);  // the track is the band inside the padding
  slider.margin = Even(4.0f, 4.0f);
  // With 7 pixels of padding above and below, the track is 20 - 14 = 6 pixels high, and the corner
  // radius of 3 rounds its ends fully.
  slider.fixedHeight = 20.0f;
  slider.cornerRadius = 3.0f;
  slider.borderWidth = 1.0f;

  GuiStyle& thumb = skin.horizontalSliderThumb;
  thumb.normal = {Rgba(0.82f, 0.85f, 0.90f, 1.0f), text, Rgba(0.0f, 0.0f, 0.0f, 0.35f)};
  thumb.hover = {Rgba(0.97f, 0.98f, 1.0f, 1.0f), text, Rgba(0.0f, 0.0f, 0.0f, 0.35f)};
  thumb.active = {Rgba(0.40f, 0.70f, 1.0f, 1.0f), text, Rgba(0.0f, 0.0f, 0.0f, 0.35f)};
  thumb.fixedWidth = 20.0f;
  thumb.fixedHeight = 20.0f;
  // Half of the fixed 20 by 20 size, which makes the thumb a circle.
  thumb.cornerRadius = 10.0f;
  thumb.borderWidth = 1.0f;

  GuiStyle& scroll = skin.scrollView;
  scroll.normal = {Rgba(0.0f, 0.0f, 0.0f, 0.22f), text, glm::vec4(0.0f)};
  scroll.hover = scroll.active = scroll.normal;
  scroll.margin = Even(4.0f, 4.0f);
  scroll.cornerRadius = 6.0f;
  scroll.stretchWidth = true;
  scroll.stretchHeight = true;
  return skin;
}

}  // namespace engine
