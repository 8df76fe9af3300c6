#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/Rect.h"

// The engine's immediate-mode GUI. Components override OnGUI(), which the GuiModule calls once
// per GUI event (see GuiEvent): controls react to input events and draw on Repaint. Rectangles
// are GUI pixels, origin top left, y down. Game code uses this API, never ImGui directly.
namespace engine {

class Texture;

// Controls at fixed rectangles.
class Gui {
 public:
  static void Label(const Rect& rect, const GuiContent& content, const GuiStyle& style = Skin().label);
  static void Box(const Rect& rect, const GuiContent& content, const GuiStyle& style = Skin().box);
  // True on the MouseUp that ends a press which began inside the rectangle, when it ends inside.
  static bool Button(const Rect& rect, const GuiContent& content, const GuiStyle& style = Skin().button);
  // The texture stretched over the rectangle; a null texture draws nothing.
  static void DrawTexture(const Rect& rect, Texture* texture);
  // Part of a texture: uv in 0..1 with the origin at the bottom left, like texture coordinates.
  static void DrawTextureWithTexCoords(const Rect& rect, Texture* texture, const Rect& uv, bool alphaBlend = true);
  // The new value, dragged with the pointer from a press inside the rectangle.
  static float HorizontalSlider(const Rect& rect, float value, float min, float max,
                                const GuiStyle& slider = Skin().horizontalSlider,
                                const GuiStyle& thumb = Skin().horizontalSliderThumb);

  // Until EndGroup, controls are placed relative to `rect` and clipped to it.
  static void BeginGroup(const Rect& rect, const GuiContent& content = {}, const GuiStyle& style = GuiStyle::None());
  static void EndGroup();
  // A view of `content` (relative to the view) scrolled by the returned position; until
  // EndScrollView controls are placed in content coordinates and clipped to the view. The
  // wheel and the scroll bars (drawn over the view's edges) move it.
  static glm::vec2 BeginScrollView(const Rect& view, glm::vec2 scrollPosition, const Rect& content,
                                   const GuiStyle& style = Skin().scrollView);
  static void EndScrollView();

  using WindowFunction = std::function<void(int id)>;
  // A framed panel with a title bar; `contents` draws inside it with coordinates relative to the
  // window. Returns the window's rectangle.
  static Rect Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title,
                     const GuiStyle& style = Skin().window);

  // The current skin; changes last until they are undone (see GuiSkinScope).
  static GuiSkin& Skin();

  // The depth of the component whose OnGUI runs: lower depths are drawn later (on top) and get
  // input events first; equal depths keep registration order. Takes effect from the next event.
  static void SetDepth(int depth);
  static int Depth();

  // A number naming the next control of this OnGUI call, stable from one event to the next as
  // long as the calls are the same; for controls of one's own.
  static int ControlId();
  // The control holding the pointer since its press (0: none).
  static int HotControl();
  static void SetHotControl(int id);

  // The buttons the last finished frame painted, in paint order, each with its text and the visible part of
  // its rectangle in screen GUI pixels: what a driver of the input needs to press one as a player would.
  struct PaintedButton {
    std::string text;
    Rect rect;
  };
  static const std::vector<PaintedButton>& PaintedButtons();
};

// One request of a layout control: GuiLayout::Width(120), GuiLayout::ExpandWidth(true), ...
struct GuiLayoutOption {
  enum class Kind { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
  Kind kind;
  float value;
};
using GuiLayoutOptions = std::initializer_list<GuiLayoutOption>;

// Puts a skin in place of the current one for as long as it lives, as the default of every control.
class GuiSkinScope {
 public:
  explicit GuiSkinScope(GuiSkin skin) : saved_(std::exchange(Gui::Skin(), std::move(skin))) {}
  ~GuiSkinScope() { Gui::Skin() = std::move(saved_); }
  GuiSkinScope(const GuiSkinScope&) = delete;
  GuiSkinScope& operator=(const GuiSkinScope&) = delete;

 private:
  GuiSkin saved_;
};

// Controls placed by automatic layout. Each event is preceded by a Layout pass that records what
// every OnGUI asks for; the following event hands out the rectangles computed from that, so an
// OnGUI must make the same layout calls in the Layout pass and in the event after it.
// Outside of any area, controls stack down from the screen's top-left corner.
class GuiLayout {
 public:
  // A vertical group at a fixed rectangle.
  static void BeginArea(const Rect& rect, const GuiStyle& style = GuiStyle::None());
  static void EndArea();
  // Groups are as big as their content along their own axis and stretch when a child stretches
  // (a flexible space, an expanding control) or their style stretches.
  static void BeginHorizontal(const GuiStyle& style = GuiStyle::None(), GuiLayoutOptions options = {});
  static void EndHorizontal();
  static void BeginVertical(const GuiStyle& style = GuiStyle::None(), GuiLayoutOptions options = {});
  static void EndVertical();
  // Takes up the room left along the group's axis (shared with the other flexible parts).
  static void FlexibleSpace();
  static void Space(float pixels);

  static bool Button(const GuiContent& content, GuiLayoutOptions options = {});
  static bool Button(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
  static void Label(const GuiContent& content, GuiLayoutOptions options = {});
  static void Label(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
  static void Box(const GuiContent& content, GuiLayoutOptions options = {});
  static void Box(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
  static float HorizontalSlider(float value, float min, float max, GuiLayoutOptions options = {});

  // A view as big as the layout gives it (it stretches by default), holding a vertical group as
  // wide as the view and as tall as its content.
  static glm::vec2 BeginScrollView(glm::vec2 scrollPosition, GuiLayoutOptions options = {});
  static glm::vec2 BeginScrollView(glm::vec2 scrollPosition, const GuiStyle& style, GuiLayoutOptions options = {});
  static void EndScrollView();
  // A window whose contents are laid out inside it; it grows to fit them.
  static Rect Window(int id, const Rect& rect, const Gui::WindowFunction& contents, std::string_view title,
                     const GuiStyle& style = Gui::Skin().window, GuiLayoutOptions options = {});

  // The next layout rectangle for content of that size (padding of `style` added).
  static Rect GetRect(glm::vec2 contentSize, const GuiStyle& style = GuiStyle::None(), GuiLayoutOptions options = {});
  static Rect GetRect(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options = {});
  // As wide as the layout gives it (it stretches), `width / aspect` tall.
  static Rect GetAspectRect(float aspect, GuiLayoutOptions options = {});

  static GuiLayoutOption Width(float pixels) { return {GuiLayoutOption::Kind::Width, pixels}; }
  static GuiLayoutOption Height(float pixels) { return {GuiLayoutOption::Kind::Height, pixels}; }
  static GuiLayoutOption MinWidth(float pixels) { return {GuiLayoutOption::Kind::MinWidth, pixels}; }
  static GuiLayoutOption MaxWidth(float pixels) { return {GuiLayoutOption::Kind::MaxWidth, pixels}; }
  static GuiLayoutOption MinHeight(float pixels) { return {GuiLayoutOption::Kind::MinHeight, pixels}; }
  static GuiLayoutOption MaxHeight(float pixels) { return {GuiLayoutOption::Kind::MaxHeight, pixels}; }
  static GuiLayoutOption ExpandWidth(bool expand) { return {GuiLayoutOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
  static GuiLayoutOption ExpandHeight(bool expand) {
    return {GuiLayoutOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f};
  }
};

}  // namespace engine
