/*
 * Implements the controls at fixed rectangles, each call reacting to the one event held in
 * GuiState. Input is tested against the rectangle and consumed with Use(), while drawing happens
 * only when DrawList() gives a list. A press stores the control's id in hotControl, and drags and
 * the release then belong to that id wherever the pointer is, until the release clears it. Ids
 * follow the order of calls, so a control takes its ids before it looks at the event. Groups,
 * scroll views and windows push a frame that shifts and clips what is placed inside, and the
 * matching end pops it.
 */
#include "engine/gui/Gui.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/gui/GuiDraw.h"
#include "engine/gui/GuiState.h"

namespace engine {
namespace {
using gui::GuiState;

constexpr float kWheelStep = 40.0f;     // pixels per wheel notch
constexpr float kBarWidth = 6.0f;       // scroll bars, drawn over the view's edge
constexpr float kBarGrabWidth = 18.0f;  // the band along the edge that grabs the bar
constexpr float kMinThumb = 24.0f;

GuiState& G() { return GuiState::Get(); }
GuiEvent& E() { return G().event; }

bool Pressed(const Rect& rect) { return E().type == GuiEventType::MouseDown && E().button == 0 && G().Hit(rect); }

// Buttons and thumbs: active while held, hover under a free pointer.
const GuiStyleState& StateOf(const GuiStyle& style, int id, bool over) {
  // A held control shows as active only while the pointer is over it; slid off, it shows hover, as
  // a button released there does not click. While another control is held, this one stays normal
  // even under the pointer.
  const int hot = G().hotControl;
  if (hot == id) return over ? style.active : style.hover;
  if (hot == 0 && over && G().hoverEnabled) return style.hover;
  return style.normal;
}

// Keeps only the part inside the current clip, and nothing when no part is visible. A button at x
// 90, 40 wide, under a clip ending at 100 is recorded 10 wide.
void RecordPainted(const Rect& rect, const GuiContent& content) {
  const Rect screen = G().ToScreen(rect);
  const Rect& clip = G().Top().clip;
  const float x0 = std::max(screen.x, clip.x), y0 = std::max(screen.y, clip.y);
  const float x1 = std::min(screen.xMax(), clip.xMax()), y1 = std::min(screen.yMax(), clip.yMax());
  if (x1 > x0 && y1 > y0) G().paintingButtons.push_back({std::string(content.text), {x0, y0, x1 - x0, y1 - y0}});
}

// The renderer calls this when it reaches the command in the draw list, not when the command is
// added.
void DisableBlending(const ImDrawList*, const ImDrawCmd*) { glDisable(GL_BLEND); }

// The span of a scroll bar along one axis: where its thumb is and how far it travels.
struct Bar {
  float trackStart, trackLength, thumbLength, maxScroll;
  float ThumbStart(float scroll) const {
    return trackStart + (maxScroll > 0.0f ? (trackLength - thumbLength) * scroll / maxScroll : 0.0f);
  }
  // The inverse of ThumbStart while the thumb has room to travel; without room the scroll is 0.
  float ScrollAt(float thumbStart) const {
    const float travel = trackLength - thumbLength;
    return travel > 0.0f ? std::clamp((thumbStart - trackStart) / travel, 0.0f, 1.0f) * maxScroll : 0.0f;
  }
};

// A view of 100 at 0 over content of 400, without inset, gives a track of 96 starting at 2, a
// thumb of 24 and a maximum scroll of 300. The thumb travels 72, so scroll 150 puts it at 38.
Bar MakeBar(float viewStart, float viewLength, float contentLength, float endInset) {
  const float track = std::max(0.0f, viewLength - 4.0f - endInset);
  // The outer minimum comes last so that a track shorter than kMinThumb still holds its thumb. The
  // floor of 1 avoids dividing by zero for empty content.
  const float thumb = std::min(track, std::max(kMinThumb, track * viewLength / std::max(contentLength, 1.0f)));
  return {viewStart + 2.0f, track, thumb, std::max(0.0f, contentLength - viewLength)};
}

// Drag of a scroll bar along `axis` (0 x, 1 y); returns the new scroll along that axis.
float DragBar(int id, const Bar& bar, const Rect& grabZone, float scroll, int axis) {
  GuiEvent& e = E();
  const float pointer = axis == 0 ? e.mousePosition.x : e.mousePosition.y;
  if (Pressed(grabZone)) {
    G().hotControl = id;
    const float thumb = bar.ThumbStart(scroll);
    const bool onThumb = pointer >= thumb && pointer < thumb + bar.thumbLength;
    // Remembers where the thumb was gripped so that it does not jump on a drag. A thumb at 38
    // pressed at 45 stores 7, and dragging to 55 then asks for the scroll at 48. A press beside
    // the thumb centres it on the pointer and scrolls at once.
    G().barGrab = onThumb ? pointer - thumb : bar.thumbLength * 0.5f;
    e.Use();
    return onThumb ? scroll : bar.ScrollAt(pointer - G().barGrab);
  }
  if (G().hotControl != id) return scroll;
  if (e.type == GuiEventType::MouseDrag) {
    e.Use();
    return bar.ScrollAt(pointer - G().barGrab);
  }
  if (e.type == GuiEventType::MouseUp) {
    G().hotControl = 0;
    e.Use();
  }
  return scroll;
}
}  // namespace

GuiEvent& GuiEvent::Current() { return G().event; }

GuiSkin& Gui::Skin() { return G().skin; }

void Gui::SetDepth(int depth) {
  // Without an owner the call has no effect, and Depth() answers 0.
  if (G().owner) G().owner->depth = depth;
}

int Gui::Depth() { return G().owner ? G().owner->depth : 0; }

int Gui::ControlId() { return G().NextControlId(); }
const std::vector<Gui::PaintedButton>& Gui::PaintedButtons() { return G().paintedButtons; }
int Gui::HotControl() { return G().hotControl; }
void Gui::SetHotControl(int id) { G().hotControl = id; }

void Gui::Label(const Rect& rect, const GuiContent& content, const GuiStyle& style) {
  if (ImDrawList* list = G().DrawList()) gui::DrawStyled(*list, G().ToScreen(rect), content, style, style.normal);
}

void Gui::Box(const Rect& rect, const GuiContent& content, const GuiStyle& style) {
  if (ImDrawList* list = G().DrawList()) gui::DrawStyled(*list, G().ToScreen(rect), content, style, style.normal);
}

bool Gui::Button(const Rect& rect, const GuiContent& content, const GuiStyle& style) {
  // Taken on every event, even those the switch ignores, so that the ids of later controls stay
  // the same between press and release.
  const int id = G().NextControlId();
  GuiEvent& e = E();
  switch (e.type) {
    case GuiEventType::MouseDown:
      if (Pressed(rect)) {
        G().hotControl = id;
        e.Use();
      }
      break;
    case GuiEventType::MouseDrag:
      if (G().hotControl == id) e.Use();
      break;
    case GuiEventType::MouseUp:
      // The press ends and the event is consumed wherever the release falls, but only a release
      // inside the rectangle counts as a click.
      if (G().hotControl == id) {
        G().hotControl = 0;
        e.Use();
        return G().Hit(rect);
      }
      break;
    case GuiEventType::Repaint:
      RecordPainted(rect, content);
      if (ImDrawList* list = G().DrawList())
        gui::DrawStyled(*list, G().ToScreen(rect), content, style, StateOf(style, id, G().Hit(rect)));
      break;
    default:
      break;
  }
  return false;
}

void Gui::DrawTexture(const Rect& rect, Texture* texture) {
  // Texture v runs up and the screen's y down, so the top left corner takes v = 1.
  if (ImDrawList* list = G().DrawList()) gui::DrawImage(*list, G().ToScreen(rect), texture, ImVec2(0, 1), ImVec2(1, 0));
}

void Gui::DrawTextureWithTexCoords(const Rect& rect, Texture* texture, const Rect& uv, bool alphaBlend) {
  ImDrawList* list = G().DrawList();
  if (!list || !texture) return;
  // Blending is switched through callbacks queued around the image, so only this image is
  // affected; the reset callback puts the renderer's own state back.
  if (!alphaBlend) list->AddCallback(DisableBlending, nullptr);
  gui::DrawImage(*list, G().ToScreen(rect), texture, ImVec2(uv.x, uv.yMax()), ImVec2(uv.xMax(), uv.y));
  if (!alphaBlend) list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

float Gui::HorizontalSlider(const Rect& rect, float value, float min, float max, const GuiStyle& slider,
                            const GuiStyle& thumb) {
  const int id = G().NextControlId();
  // The ends may come in descending order: clamping needs them sorted, while valueAt uses them as
  // given. With min 10 and max 0 the left end is 10 and the middle 5.
  const float lo = std::min(min, max), hi = std::max(min, max);
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  if (E().type == GuiEventType::Layout) return value;
  // Capped at the slider's width so that the travel cannot turn negative when the slider is
  // narrower than its thumb.
  const float thumbWidth = std::min(thumb.fixedWidth > 0.0f ? thumb.fixedWidth : rect.height, rect.width);
  const float travel = rect.width - thumbWidth;
  // Puts the thumb's centre under the pointer. With x 0, width 110 and a thumb of 10, the travel
  // is 100; a press at 30 gives 0.25, which is 2 on a range of 0 to 8.
  const auto valueAt = [&](float x) {
    return travel > 0.0f ? min + std::clamp((x - rect.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f) * (max - min) : v;
  };
  GuiEvent& e = E();
  if (Pressed(rect)) {
    G().hotControl = id;
    v = valueAt(e.mousePosition.x);
    e.Use();
  } else if (G().hotControl == id && e.type == GuiEventType::MouseDrag) {
    v = valueAt(e.mousePosition.x);
    e.Use();
  } else if (G().hotControl == id && e.type == GuiEventType::MouseUp) {
    G().hotControl = 0;
    e.Use();
  } else if (ImDrawList* list = G().DrawList()) {
    const Rect screen = G().ToScreen(rect);
    const Rect track = slider.padding.Shrink(screen);
    gui::DrawStyled(*list, track, {}, slider, slider.normal);
    const float t = max != min ? (v - min) / (max - min) : 0.0f;
    const float thumbHeight = thumb.fixedHeight > 0.0f ? thumb.fixedHeight : screen.height;
    const Rect knob{screen.x + t * travel, screen.y + (screen.height - thumbHeight) * 0.5f, thumbWidth, thumbHeight};
    glm::vec4 fill = thumb.active.background;
    fill.a *= 0.7f;
    if (knob.Center().x > track.x)
      list->AddRectFilled(ImVec2(track.x, track.y), ImVec2(knob.Center().x, track.yMax()), gui::ToColor(fill),
                          slider.cornerRadius);
    gui::DrawStyled(*list, knob, {}, thumb, StateOf(thumb, id, G().Hit(rect)));
  }
  return v;
}

void Gui::BeginGroup(const Rect& rect, const GuiContent& content, const GuiStyle& style) {
  const Rect screen = G().ToScreen(rect);
  // Drawn before the push, so the group's own content is clipped by the enclosing frame too.
  if (ImDrawList* list = G().DrawList()) gui::DrawStyled(*list, screen, content, style, style.normal);
  G().PushFrame(screen.Position(), screen);
}

void Gui::EndGroup() {
  if (!G().PopFrame())
    G().ReportOnce(Cat("GUI: OnGUI of \"", G().OwnerName(), "\" called EndGroup without BeginGroup"));
}

glm::vec2 Gui::BeginScrollView(const Rect& view, glm::vec2 scrollPosition, const Rect& content, const GuiStyle& style) {
  // Both ids are taken even when no bar shows, so later controls keep theirs when the content
  // outgrows the view.
  const int idVertical = G().NextControlId();
  const int idHorizontal = G().NextControlId();
  const Rect screen = G().ToScreen(view);
  gui::GuiState::ScrollFrame frame{screen, {}, {}, false, false};
  // The frames are pushed here too, because EndScrollView pops one of each on every event.
  if (E().type == GuiEventType::Layout) {
    G().scrolls.push_back(frame);
    G().PushFrame(screen.Position(), screen);
    return scrollPosition;
  }
  // Limits the scroll to the overflow: content of 400 in a view of 100 allows 300, so a position
  // of 350 kept from longer content comes back as 300.
  const glm::vec2 maxScroll = glm::max(content.Size() - view.Size(), glm::vec2(0.0f));
  glm::vec2 s =
      glm::clamp(std::isfinite(scrollPosition.x) && std::isfinite(scrollPosition.y) ? scrollPosition : glm::vec2(0.0f),
                 glm::vec2(0.0f), maxScroll);
  frame.vertical = maxScroll.y > 0.0f;
  frame.horizontal = maxScroll.x > 0.0f;
  const float inset = frame.vertical && frame.horizontal ? kBarWidth + 2.0f : 0.0f;
  const Bar vbar = MakeBar(view.y, view.height, content.height, inset);
  const Bar hbar = MakeBar(view.x, view.width, content.width, inset);
  GuiEvent& e = E();
  if (e.type == GuiEventType::ScrollWheel && G().Hit(view) && (frame.vertical || frame.horizontal)) {
    // When only the width overflows, the vertical wheel scrolls sideways.
    const glm::vec2 step = frame.vertical ? e.delta : glm::vec2(e.delta.x + e.delta.y, 0.0f);
    s = glm::clamp(s + step * kWheelStep, glm::vec2(0.0f), maxScroll);
    e.Use();
  }
  // The bars take their presses before the content's controls are called, as they lie over that
  // content.
  if (frame.vertical) {
    const Rect grab{view.xMax() - kBarGrabWidth, view.y, kBarGrabWidth, view.height};
    s.y = DragBar(idVertical, vbar, grab, s.y, 1);
  }
  if (frame.horizontal) {
    const Rect grab{view.x, view.yMax() - kBarGrabWidth, view.width, kBarGrabWidth};
    s.x = DragBar(idHorizontal, hbar, grab, s.x, 0);
  }
  if (ImDrawList* list = G().DrawList()) gui::DrawStyled(*list, screen, {}, style, style.normal);
  // Read before the push below, while the top frame is still the one the view itself is placed in.
  const glm::vec2 offset = G().Top().offset;
  const float barX = offset.x + view.xMax() - kBarWidth - 2.0f, barY = offset.y + view.yMax() - kBarWidth - 2.0f;
  frame.verticalThumb = {barX, offset.y + vbar.ThumbStart(s.y), kBarWidth, vbar.thumbLength};
  frame.horizontalThumb = {offset.x + hbar.ThumbStart(s.x), barY, hbar.thumbLength, kBarWidth};
  frame.held = G().hotControl == idVertical || G().hotControl == idHorizontal;
  G().scrolls.push_back(frame);
  // Content scrolled by s starts at the view's corner. With the view at screen y 50, content
  // starting at 0 and scroll 150, the offset is -100, and a control at 160 appears at 60.
  G().PushFrame(screen.Position() - content.Position() - s, screen);
  return s;
}

void Gui::EndScrollView() {
  if (G().scrolls.empty()) {
    G().ReportOnce(Cat("GUI: OnGUI of \"", G().OwnerName(), "\" called EndScrollView without BeginScrollView"));
    // Leaves before PopFrame, which would otherwise take the frame of an enclosing group.
    return;
  }
  const gui::GuiState::ScrollFrame frame = G().scrolls.back();
  G().scrolls.pop_back();
  G().PopFrame();
  // The thumbs are drawn after the content, and so on top of it, from the rectangles
  // BeginScrollView stored.
  ImDrawList* list = G().DrawList();
  if (!list) return;
  const glm::vec4 color(1.0f, 1.0f, 1.0f, frame.held ? 0.75f : 0.45f);
  for (const auto& [shown, r] :
       {std::pair{frame.vertical, frame.verticalThumb}, std::pair{frame.horizontal, frame.horizontalThumb}}) {
    if (shown) list->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), gui::ToColor(color), kBarWidth * 0.5f);
  }
}

Rect Gui::Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title,
                 const GuiStyle& style) {
  const Rect screen = G().ToScreen(rect);
  if (ImDrawList* list = G().DrawList()) {
    gui::DrawStyled(*list, screen, {}, style, style.normal);
    // The title sits in the top padding, so a style without top padding has no room for one.
    const Rect bar{screen.x + style.padding.left, screen.y, screen.width - style.padding.Horizontal(),
                   style.padding.top};
    gui::DrawContent(*list, bar, screen, title, style, style.alignment, style.normal.textColor);
    if (style.borderWidth > 0.0f && style.padding.top > 0.0f)
      list->AddLine(ImVec2(bar.x, bar.yMax() - 4.0f), ImVec2(bar.xMax(), bar.yMax() - 4.0f),
                    gui::ToColor(style.normal.border), style.borderWidth);
  }
  // The origin is the window's corner, not the padded area, so the contents must leave room for
  // the title themselves.
  G().PushFrame(screen.Position(), screen);
  if (contents) contents(id);
  G().PopFrame();
  // The window's background takes the clicks its controls left.
  GuiEvent& e = E();
  if ((e.type == GuiEventType::MouseDown || e.type == GuiEventType::ScrollWheel) && G().Hit(rect)) e.Use();
  return rect;
}

}  // namespace engine
