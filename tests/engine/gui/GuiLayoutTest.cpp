/*
 * Checks the rectangles that automatic layout hands out for areas, rows, columns, scroll views and
 * windows. The same GUI code runs once for Layout and again for the event that follows, so the
 * probes must make the same layout calls in both passes. Recorder keeps the rectangles of the
 * Repaint pass, and the test compares them after Step(). Positions are relative to the enclosing
 * area, scroll content or window, not to the screen. The last test breaks the matching rule on
 * purpose and reads the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GuiFixture.h"
#include "engine/core/Log.h"

namespace {
using engine::GuiEvent;
using engine::GuiEventType;
using engine::GuiLayout;
using engine::GuiStyle;
using engine::Rect;
using gui_test::GuiFixture;

// Keeps the rectangles handed out in the Repaint event.
class Recorder {
 public:
  // Call this first in each pass: it decides whether Keep() stores anything. Clearing only on
  // Repaint leaves one frame's rectangles in the list, however many frames or input events have
  // run.
  void Begin() {
    repaint_ = GuiEvent::Current().type == GuiEventType::Repaint;
    if (repaint_) rects_.clear();
  }
  // The rectangle comes back unchanged, so a call can be wrapped in Keep() and its result still
  // used for a control.
  Rect Keep(const Rect& r) {
    if (repaint_) rects_.push_back(r);
    return r;
  }
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  bool repaint_ = false;
  std::vector<Rect> rects_;
};

using GuiLayoutTest = GuiFixture;

TEST_F(GuiLayoutTest, FlexibleSpaceStacksButtonsInTheBottomLeftCorner) {
  Recorder rec;
  AddProbe("Menu", [&] {
    rec.Begin();
    GuiLayout::BeginArea({100, 50, 400, 300});
    GuiLayout::BeginHorizontal();
    GuiLayout::BeginVertical();
    // The flexible space takes the height the three rectangles leave free, which pushes them to
    // the bottom. The one after the column does the same sideways, so the column stays narrow at
    // the left.
    GuiLayout::FlexibleSpace();
    rec.Keep(GuiLayout::GetRect(glm::vec2(120, 30)));
    rec.Keep(GuiLayout::GetRect(glm::vec2(80, 30)));
    rec.Keep(GuiLayout::GetRect(engine::GuiContent("Quit"), engine::Gui::Skin().button));
    GuiLayout::EndVertical();
    GuiLayout::FlexibleSpace();
    GuiLayout::EndHorizontal();
    GuiLayout::EndArea();
  });
  Step();
  const std::vector<Rect>& r = rec.Rects();
  ASSERT_EQ(r.size(), 3u);
  const float margin = engine::Gui::Skin().button.margin.bottom;
  // Area-relative; the last one keeps its style's margin from the corner.
  EXPECT_FLOAT_EQ(r[2].yMax(), 300.0f - margin);
  EXPECT_FLOAT_EQ(r[2].x, engine::Gui::Skin().button.margin.left);
  // The two plain rectangles have no margin, so they touch each other, and the gap above "Quit"
  // comes from the button style alone.
  EXPECT_FLOAT_EQ(r[1].yMax() + margin, r[2].y);
  EXPECT_FLOAT_EQ(r[0].yMax(), r[1].y);
  EXPECT_FLOAT_EQ(r[0].x, 0.0f);
  // As narrow as their content.
  EXPECT_FLOAT_EQ(r[0].width, 120.0f);
  EXPECT_FLOAT_EQ(r[1].width, 80.0f);
  EXPECT_FLOAT_EQ(r[0].height, 30.0f);
}

TEST_F(GuiLayoutTest, RowsOfAspectRectsAreSquaresOfAnEighthOfTheWidth) {
  Recorder rec;
  AddProbe("Grid", [&] {
    rec.Begin();
    GuiLayout::BeginArea({0, 0, 800, 600});
    for (int row = 0; row < 2; ++row) {
      GuiLayout::BeginHorizontal();
      // Eight equal shares of 800 are 100 wide, and an aspect of 1 makes them 100 high. Index 9 is
      // thus column 1 of row 1, at (100, 100).
      for (int column = 0; column < 8; ++column) rec.Keep(GuiLayout::GetAspectRect(1.0f));
      GuiLayout::EndHorizontal();
    }
    GuiLayout::EndArea();
  });
  Step();
  ASSERT_EQ(rec.Rects().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const Rect& r = rec.Rects()[i];
    EXPECT_FLOAT_EQ(r.width, 100.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
    EXPECT_FLOAT_EQ(r.x, 100.0f * (i % 8));
    EXPECT_FLOAT_EQ(r.y, 100.0f * (i / 8));
  }
}

TEST_F(GuiLayoutTest, ControlsAreAsNarrowAsTheirContentUnlessTheyExpand) {
  Recorder rec;
  AddProbe("Column", [&] {
    rec.Begin();
    GuiLayout::BeginArea({0, 0, 500, 400});
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20)));
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20), GuiStyle::None(), {GuiLayout::ExpandWidth(true)}));
    // A fixed width and height replace the content size. The heights 20, 20 and 15 add up to 55,
    // where the row below starts.
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20), GuiStyle::None(), {GuiLayout::Width(200), GuiLayout::Height(15)}));
    GuiLayout::BeginHorizontal();
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20)));
    // The space runs along the row, so the next rectangle starts at 60 + 40 = 100. That leaves 400
    // of the 500 pixels, 200 for each expanding one.
    GuiLayout::Space(40);
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20), GuiStyle::None(), {GuiLayout::ExpandWidth(true)}));
    rec.Keep(GuiLayout::GetRect(glm::vec2(60, 20), GuiStyle::None(), {GuiLayout::ExpandWidth(true)}));
    GuiLayout::EndHorizontal();
    GuiLayout::EndArea();
  });
  Step();
  const std::vector<Rect>& r = rec.Rects();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0], (Rect{0, 0, 60, 20}));
  EXPECT_EQ(r[1], (Rect{0, 20, 500, 20}));
  EXPECT_EQ(r[2], (Rect{0, 40, 200, 15}));
  EXPECT_EQ(r[3], (Rect{0, 55, 60, 20}));
  // The two expanding ones share what the fixed one and the space leave.
  EXPECT_EQ(r[4], (Rect{100, 55, 200, 20}));
  EXPECT_EQ(r[5], (Rect{300, 55, 200, 20}));
}

TEST_F(GuiLayoutTest, NestedGroupsAndCallsOutsideOfAreasStartAtTheTopLeft) {
  Recorder rec;
  AddProbe("Nested", [&] {
    rec.Begin();
    rec.Keep(GuiLayout::GetRect(glm::vec2(30, 10)));
    // The row starts at y 10, below the first rectangle. Its first column is as wide as its widest
    // entry, 70, so the second column starts at x 70.
    GuiLayout::BeginHorizontal();
    GuiLayout::BeginVertical();
    rec.Keep(GuiLayout::GetRect(glm::vec2(50, 10)));
    rec.Keep(GuiLayout::GetRect(glm::vec2(70, 10)));
    GuiLayout::EndVertical();
    GuiLayout::BeginVertical();
    rec.Keep(GuiLayout::GetRect(glm::vec2(20, 35)));
    GuiLayout::EndVertical();
    GuiLayout::EndHorizontal();
  });
  Step();
  const std::vector<Rect>& r = rec.Rects();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], (Rect{0, 0, 30, 10}));
  EXPECT_EQ(r[1], (Rect{0, 10, 50, 10}));
  EXPECT_EQ(r[2], (Rect{0, 20, 70, 10}));
  EXPECT_EQ(r[3], (Rect{70, 10, 20, 35}));
}

TEST_F(GuiLayoutTest, ScrollViewHandsOutContentRectsAndScrollsThePointer) {
  // The scroll position lives outside the probe because each pass hands it in and takes back the
  // updated value.
  glm::vec2 scroll(0.0f);
  Recorder rec;
  std::vector<int> pressedRows;
  int clicks = 0;
  AddProbe("List", [&] {
    rec.Begin();
    GuiLayout::BeginArea({20, 40, 200, 100});
    scroll = GuiLayout::BeginScrollView(scroll, GuiStyle::None());
    for (int row = 0; row < 10; ++row) {
      const Rect r = rec.Keep(GuiLayout::GetRect(glm::vec2(150, 30)));
      const GuiEvent& e = GuiEvent::Current();
      // Inside the scroll view the pointer is given in content coordinates, the same as the rows,
      // so the two can be compared directly.
      if (e.type == GuiEventType::MouseDown && r.Contains(e.mousePosition)) pressedRows.push_back(row);
      if (row == 5 && engine::Gui::Button(r, "row 5")) ++clicks;
    }
    GuiLayout::EndScrollView();
    GuiLayout::EndArea();
  });
  Step();
  ASSERT_EQ(rec.Rects().size(), 10u);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(rec.Rects()[row], (Rect{0, 30.0f * row, 150, 30})) << row;

  // The wheel scrolls by 40 pixels a notch, at most to the end of the content (300 - 100).
  MoveTo({100, 80});
  input_->Scroll({0, -1});
  Step();
  EXPECT_FLOAT_EQ(scroll.y, 40.0f);
  // Ten more notches would reach 40 + 400 = 440, so this runs into the limit.
  for (int i = 0; i < 10; ++i) input_->Scroll({0, -1});
  Step();
  EXPECT_FLOAT_EQ(scroll.y, 200.0f);

  scroll = {0, 60};
  Step();
  // Screen y 50 is view y 10, content y 70: row 2.
  Press({70, 50});
  Step();
  EXPECT_EQ(pressedRows, std::vector<int>{2});
  // The button is let go before the clicks below, so that each of them begins with a new press.
  Release({70, 50});
  Step();
  // Row 5 spans view y 90..120, so view y 95 hits it and view y 110 (clipped away) does not.
  Click({70, 135});
  EXPECT_EQ(clicks, 1);
  // Screen y 150 is content y 150 - 40 + 60 = 170, which is within row 5's 150..180. The clipping
  // alone keeps the click away.
  Click({70, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiLayoutTest, WindowGrowsToItsContentWithRectsBelowTheTitle) {
  Rect window;
  Recorder rec;
  AddProbe("Dialog", [&] {
    rec.Begin();
    // The given 100 x 50 is a minimum here: two rectangles of 200 x 40 make the window 200 x 80,
    // while its position stays. GuiStyle::None() adds no padding, so the content starts at 0, 0.
    window = GuiLayout::Window(
        7, {300, 200, 100, 50},
        [&](int id) {
          EXPECT_EQ(id, 7);
          rec.Keep(GuiLayout::GetRect(glm::vec2(200, 40)));
          rec.Keep(GuiLayout::GetRect(glm::vec2(200, 40)));
        },
        "Settings", GuiStyle::None());
  });
  Step();
  EXPECT_EQ(window, (Rect{300, 200, 200, 80}));
  ASSERT_EQ(rec.Rects().size(), 2u);
  EXPECT_EQ(rec.Rects()[1], (Rect{0, 40, 200, 40}));

  rec = {};
  AddProbe("Styled", [&] {
    // The "Dialog" probe is still running and shares the recorder, so the list is started again
    // here and the checks below look at its last entry.
    if (GuiEvent::Current().type == GuiEventType::Repaint) rec.Begin();
    GuiLayout::Window(
        8, {0, 0, 10, 10}, [&](int) { rec.Keep(GuiLayout::GetRect(glm::vec2(50, 20))); }, "Styled");
  });
  Step();
  const engine::GuiStyle& style = engine::Gui::Skin().window;
  ASSERT_FALSE(rec.Rects().empty());
  EXPECT_FLOAT_EQ(rec.Rects().back().y, style.padding.top);
  EXPECT_FLOAT_EQ(rec.Rects().back().x, style.padding.left);
}

TEST_F(GuiLayoutTest, WrappedLabelsGrowTallerWhenNarrower) {
  float wide = 0, narrow = 0;
  const std::string text = "a label long enough to wrap onto several lines when the area is narrow";
  AddProbe("Text", [&] {
    GuiLayout::BeginArea({0, 0, 1000, 400});
    const Rect a = GuiLayout::GetRect(engine::GuiContent(text), engine::Gui::Skin().label);
    GuiLayout::EndArea();
    GuiLayout::BeginArea({0, 0, 120, 400});
    const Rect b = GuiLayout::GetRect(engine::GuiContent(text), engine::Gui::Skin().label);
    GuiLayout::EndArea();
    // Both sizes are taken from the Repaint pass, after the layout has settled the widths that
    // decide how the text wraps.
    if (GuiEvent::Current().type == GuiEventType::Repaint) {
      wide = a.height;
      narrow = b.height;
      EXPECT_LE(b.width, 120.0f);
    }
  });
  Step();
  EXPECT_GT(wide, 0.0f);
  EXPECT_GT(narrow, 2.5f * wide);
}

TEST_F(GuiLayoutTest, CallsThatDifferFromTheLayoutPassAreReportedOnceWithoutCrashing) {
  engine::LogCapture log;
  AddProbe("Faulty", [&] {
    const bool layout = GuiEvent::Current().type == GuiEventType::Layout;
    GuiLayout::BeginArea({0, 0, 100, 100});
    // The row exists in the Repaint pass but not in the Layout pass, so the two passes disagree
    // about the groups.
    if (!layout) GuiLayout::BeginHorizontal();
    GuiLayout::Button("x");
    if (!layout) GuiLayout::EndHorizontal();
    GuiLayout::EndArea();
  });
  AddProbe("Unbalanced", [] { GuiLayout::BeginVertical(); });
  AddProbe("StrayEnd", [] { GuiLayout::EndArea(); });
  // Three frames repeat each mistake, yet three errors are expected in total: one for each faulty
  // component, not one for each frame.
  Step(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Faulty\" made other layout calls"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Unbalanced\" left groups open"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"StrayEnd\" called GuiLayout::EndArea without its Begin call"));
}

}  // namespace
