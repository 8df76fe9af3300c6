/*
 * Shows the block sets as a scrolling column at the left edge, with a button back to the menu
 * scene at the bottom, and passes the chosen set to the viewer on the same object. The choice is
 * held as an index: Start hands over the initial set, and OnGUI hands over another when DrawList
 * returns a different index. The remaining helpers give the scale, rectangles, styles and press
 * test for such a column, at either edge of the screen.
 */
#include "game/viewer/BlockSetChooser.h"

#include <algorithm>

#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/TouchControls.h"
#include "game/viewer/BlockSetViewer.h"
#include "game/viewer/Trackball.h"

namespace game {
using engine::Gui;
using engine::GuiLayout;

engine::FieldTable BlockSetChooser::Fields() {
  return engine::FieldTable()
      .Add("blockSetList", &BlockSetChooser::blockSetList)
      .Add("index", &BlockSetChooser::index)
      .Add("scrollPosition", &BlockSetChooser::scrollPosition)
      .AddOpaque("viewer", "BlockSetViewer");
}

void BlockSetChooser::Start() {
  // The lists are pressed directly; the on-screen stick and buttons would only cover them.
  engine::TouchControls::SetShown(false);
  viewer = GetComponent<BlockSetViewer>();
  if (!viewer) {
    engine::Log::Error(engine::Cat("BlockSetChooser on ", gameObject().Name(), ": no BlockSetViewer on the object"));
    return;
  }
  // An index outside the list gives the viewer a null set.
  viewer->SetBlockSet(SetAt(index));
}

std::shared_ptr<blocks::BlockSet> BlockSetChooser::SetAt(int32_t i) const {
  // The sign is tested before the cast, as -1 would turn into a huge unsigned position.
  return i >= 0 && i < static_cast<int32_t>(blockSetList.size()) ? blockSetList[static_cast<size_t>(i)] : nullptr;
}

void BlockSetChooser::OnGUI() {
  // Behind the viewer, which then handles each event before a click here swaps its set: its rows
  // change only between events, as the layout needs.
  Gui::SetDepth(1);
  // Must be in force before any column is drawn, because the styles below are copied from the
  // current skin.
  const engine::GuiSkinScope skin(Skin());
  const glm::vec2 screen = engine::Screen::Size();
  const int32_t old = index;
  index = DrawList(DrawColumn(false, "BLOCK SETS"), index, blockSetList, scrollPosition);
  // OnGUI runs for every event, so the set is passed on only when the index has changed.
  if (index != old && viewer) viewer->SetBlockSet(SetAt(index));

  // A second area over the whole screen: the flexible space above and on both sides of the button
  // pushes it to the bottom centre.
  GuiLayout::BeginArea({0.0f, 0.0f, screen.x, screen.y});
  GuiLayout::FlexibleSpace();
  GuiLayout::BeginHorizontal();
  GuiLayout::FlexibleSpace();
  if (GuiLayout::Button(kBack, {GuiLayout::MinWidth(120.0f * Scale())}))
    engine::Engine::Instance().LoadScene(kMenuScene);
  GuiLayout::FlexibleSpace();
  GuiLayout::EndHorizontal();
  GuiLayout::Space(8.0f * Scale());
  GuiLayout::EndArea();
}

int32_t BlockSetChooser::DrawList(const engine::Rect& position, int32_t selected,
                                  const std::vector<std::shared_ptr<blocks::BlockSet>>& list,
                                  glm::vec2& scrollPosition) {
  GuiLayout::BeginArea(position, Gui::Skin().box);
  // The new position goes back through the reference, so the caller's variable carries the scroll
  // from one event to the next.
  scrollPosition = GuiLayout::BeginScrollView(scrollPosition);
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& set = list[i];
    // A null entry still gets a row, which keeps row numbers equal to list positions.
    if (DrawItem(set ? std::string_view(set->GetName()) : std::string_view("(missing)"),
                 static_cast<int32_t>(i) == selected)) {
      // Marks the press as handled, so that it does not also act on something drawn later.
      engine::GuiEvent::Current().Use();
      selected = static_cast<int32_t>(i);
    }
  }
  GuiLayout::EndScrollView();
  GuiLayout::EndArea();
  return selected;
}

bool BlockSetChooser::DrawItem(std::string_view name, bool selected) {
  const engine::Rect rect =
      GuiLayout::GetRect({0.0f, kRowHeight * Scale()}, engine::GuiStyle::None(), {GuiLayout::ExpandWidth(true)});
  // Drawn before the label so that the name lies on top of the highlight.
  if (selected) Gui::Box(rect, {}, HighlightStyle());
  Gui::Label(rect, name, RowLabelStyle());
  return PressedIn(rect);
}

float BlockSetChooser::Scale() {
  constexpr float kHeightAtScaleOne = 720.0f, kMin = 0.75f, kMax = 1.5f, kPhone = 1.25f;
  const glm::vec2 screen = engine::Screen::Size();
  // The shorter side decides, so turning the screen changes nothing: 1920 × 1080 gives 1.5, and
  // 800 × 480 gives 0.67, raised to 0.75.
  const float fit = std::clamp(std::min(screen.x, screen.y) / kHeightAtScaleOne, kMin, kMax);
  // With on-screen controls that 0.75 becomes about 0.94, while 1.5 stays at the maximum.
  return engine::TouchControls::OnScreen() ? std::min(fit * kPhone, kMax) : fit;
}

engine::GuiSkin BlockSetChooser::Skin() { return Gui::Skin().Scaled(Scale()); }

float BlockSetChooser::ListWidth() {
  // The width outside the trackball's band, shared by two columns: a band of 0.4 on a screen 1000
  // wide would leave 300 for each. On a narrow screen this limit overrides the scaled list width.
  const float room = static_cast<float>(engine::Screen::Width()) * (1.0f - Trackball::kTouchBand) * 0.5f;
  return std::min(kListWidth * Scale(), room);
}

engine::Rect BlockSetChooser::DrawColumn(bool right, std::string_view heading) {
  const glm::vec2 screen = engine::Screen::Size();
  const float width = ListWidth();
  const engine::Rect column{right ? screen.x - width : 0.0f, 0.0f, width, screen.y};
  Gui::Box(column, {});
  const engine::Rect list = ListRect(right);
  // The heading fills the space from the column's top down to where the list begins.
  Gui::Label({column.x, column.y, column.width, list.y - column.y}, heading, HeadingStyle());
  return list;
}

engine::Rect BlockSetChooser::ListRect(bool right) {
  const glm::vec2 screen = engine::Screen::Size();
  const float width = ListWidth(), inset = 4.0f * Scale();
  // One line of heading text with an inset above and below. The letter serves only to measure the
  // line's height.
  const float top = HeadingStyle().CalcSize("A").y + 2.0f * inset;
  // With a width of 200 and an inset of 4 the list is 192 wide; on a screen 720 high with a top of
  // 30 it is 686 high.
  return {(right ? screen.x - width : 0.0f) + inset, top, width - 2.0f * inset, screen.y - top - inset};
}

engine::GuiStyle BlockSetChooser::HighlightStyle() {
  engine::GuiStyle style = Gui::Skin().box;
  style.normal.background = {0.96f, 0.72f, 0.28f, 0.30f};
  style.normal.border = {1.0f, 0.80f, 0.40f, 0.85f};
  // The same look in all three states, so the selected row does not change under the pointer.
  style.hover = style.active = style.normal;
  return style;
}

engine::GuiStyle BlockSetChooser::HeadingStyle() {
  engine::GuiStyle style = Gui::Skin().label;
  style.normal.textColor = {1.0f, 0.82f, 0.45f, 1.0f};
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.wordWrap = false;
  return style;
}

engine::GuiStyle BlockSetChooser::RowLabelStyle() {
  engine::GuiStyle style = Gui::Skin().label;
  style.padding = Gui::Skin().box.padding;
  style.alignment = engine::TextAnchor::MiddleLeft;
  style.wordWrap = false;
  return style;
}

bool BlockSetChooser::PressedIn(const engine::Rect& rect) {
  const engine::GuiEvent& event = engine::GuiEvent::Current();
  // Acts on the press, not the release. Other event types, such as those for layout and drawing,
  // fail the first test, so the rows can be drawn without being chosen.
  return event.type == engine::GuiEventType::MouseDown && event.button == 0 && rect.Contains(event.mousePosition);
}

}  // namespace game
