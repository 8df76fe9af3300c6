/*
 * Drives buttons, sliders, fonts and the list of painted buttons through a headless GUI. A probe
 * holds the GUI calls, the test feeds pointer input between frames, and Step() runs the probe,
 * which writes into locals captured by reference. Input therefore has no effect on those locals
 * until the next Step(). The probe runs several times in a frame, once for each GUI event, so
 * counters go up only where a control reports a click.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GuiFixture.h"
#include "engine/core/Log.h"

namespace {
using engine::Font;
using engine::Gui;
using engine::GuiEvent;
using engine::GuiEventType;
using engine::GuiLayout;
using engine::Rect;
using gui_test::GuiFixture;

using GuiControlTest = GuiFixture;

TEST_F(GuiControlTest, ScriptedTapPressesAButtonInAHeadlessRun) {
  const std::string script = ::testing::TempDir() + "gui-tap.txt";
  // Each line starts with the frame it applies to. The point 640, 360 is the middle of the 1280 x
  // 720 screen, so it is the same from the top or the bottom, and it lies inside the button's
  // 590..690 by 330..390.
  std::ofstream(script) << "0 mouse move 640 360\n2 mouse 0 tap\n";
  ASSERT_TRUE(input_->LoadScript(script));
  std::vector<long long> clickFrames;
  long long frame = 0;
  AddProbe("Menu", [&] {
    if (Gui::Button({590, 330, 100, 60}, "Play")) clickFrames.push_back(frame);
  });
  // The loop uses the outer variable because the probe reads it through its reference to stamp
  // each click.
  for (frame = 0; frame < 6; ++frame) Step();
  // Down on frame 2, up (the click) on frame 3.
  EXPECT_EQ(clickFrames, std::vector<long long>{3});
  std::filesystem::remove(script);
}

TEST_F(GuiControlTest, ButtonClicksOnlyWhenPressAndReleaseAreBothInside) {
  const Rect button{100, 100, 80, 40};
  int clicks = 0;
  AddProbe("Buttons", [&] {
    if (Gui::Button(button, "OK")) ++clicks;
  });
  struct Case {
    const char* name;
    glm::vec2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {"inside", {120, 120}, {150, 130}, 1},
      {"released outside", {120, 120}, {300, 300}, 0},
      {"pressed outside", {300, 300}, {120, 120}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    // Press, drag and release each get a frame of their own, so the button sees the pointer move
    // while it is held. After the release no control may stay hot, even when the pointer ended up
    // outside.
    Press(c.press);
    Step();
    MoveTo(c.release);
    Step();
    Release(c.release);
    Step();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(Gui::HotControl(), 0);
  }
}

TEST_F(GuiControlTest, ButtonOnTopTakesThePressFromTheOneBelow) {
  int top = 0, below = 0;
  AddProbe("Below", [&] {
    // The other probe keeps depth 0, and the lower depth gets the press first. The point (40, 20)
    // is inside both buttons, while (150, 150) is inside the lower one alone.
    Gui::SetDepth(1);
    if (Gui::Button({0, 0, 200, 200}, "below")) ++below;
  });
  AddProbe("Top", [&] {
    if (GuiLayout::Button("top", {GuiLayout::Width(100), GuiLayout::Height(50)})) ++top;
  });
  Click({40, 20});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 0);
  Click({150, 150});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(GuiControlTest, SliderFollowsTheDragAndKeepsItsValueAfterRelease) {
  float value = 3.0f;
  AddProbe("Slider", [&] { value = Gui::HorizontalSlider({100, 100, 200, 20}, value, 0.0f, 10.0f); });
  // The default thumb is 20 wide, so values map onto x 110..290.
  Step();
  EXPECT_FLOAT_EQ(value, 3.0f);
  // A press left of x 110 is clamped to the start of the range.
  Press({105, 110});
  Step();
  EXPECT_FLOAT_EQ(value, 0.0f);
  MoveTo({200, 140});  // leaving the slider vertically keeps dragging
  Step();
  EXPECT_FLOAT_EQ(value, 5.0f);
  MoveTo({500, 110});
  Step();
  EXPECT_FLOAT_EQ(value, 10.0f);
  // The release position still counts: (245 - 110) / 180 * 10 = 7.5. The move after it changes
  // nothing, because the drag has ended.
  Release({245, 110});
  Step();
  EXPECT_FLOAT_EQ(value, 7.5f);
  MoveTo({110, 110});
  Step();
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(GuiControlTest, SliderClampsValuesAndHandlesReversedRanges) {
  float clamped = 0.0f, reversed = 0.0f;
  AddProbe("Sliders", [&] {
    // The constant 42 is passed in on every call, so the clamped result needs no pointer input.
    clamped = Gui::HorizontalSlider({0, 0, 200, 20}, 42.0f, 0.0f, 1.0f);
    reversed = Gui::HorizontalSlider({0, 100, 200, 20}, reversed, 1.0f, 0.0f);
  });
  Step();
  EXPECT_FLOAT_EQ(clamped, 1.0f);
  Press({10, 110});  // the left end of a 1..0 slider is 1
  Step();
  EXPECT_FLOAT_EQ(reversed, 1.0f);
}

TEST_F(GuiControlTest, SkinFontSwapAppliesUntilRestored) {
  const Font big = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 36.0f);
  if (big.IsDefault()) GTEST_SKIP() << "DejaVu fonts are not installed";
  Rect normal, swapped, restored;
  AddProbe("Title", [&] {
    // The skin is shared, so the probe puts the saved font back before it returns. All three
    // measurements use the same label style and text, which leaves the skin's font as the one
    // difference.
    const Font saved = Gui::Skin().font;
    normal = GuiLayout::GetRect(engine::GuiContent("Archipelago"), Gui::Skin().label);
    Gui::Skin().font = big;
    swapped = GuiLayout::GetRect(engine::GuiContent("Archipelago"), Gui::Skin().label);
    Gui::Skin().font = saved;
    restored = GuiLayout::GetRect(engine::GuiContent("Archipelago"), Gui::Skin().label);
  });
  Step();
  EXPECT_GT(swapped.height, normal.height + 15.0f);
  EXPECT_GT(swapped.width, normal.width * 1.5f);
  // Only the sizes are compared, since the layout places the three rectangles one below another.
  EXPECT_EQ(restored.Size(), normal.Size());
  EXPECT_TRUE(Gui::Skin().font.IsDefault());
  const float bigger = Gui::Skin().label.CalcSize("Archipelago").x;
  // The style is a copy, so its font size does not leak into the skin. Padding does not grow with
  // the font, so it is taken off both widths before the doubled size is compared with twice the
  // width.
  engine::GuiStyle style = Gui::Skin().label;
  style.fontSize = 2.0f * Gui::Skin().font.PixelSize();
  EXPECT_NEAR(style.CalcSize("Archipelago").x - style.padding.Horizontal(),
              2.0f * (bigger - style.padding.Horizontal()), 4.0f);
}

TEST_F(GuiControlTest, BadFontFilesAreLoggedAndGiveTheDefaultFont) {
  const std::string garbage = ::testing::TempDir() + "gui-not-a-font.ttf";
  std::ofstream(garbage) << "definitely not a font file, but long enough";
  struct Case {
    std::string path;
    float size;
    const char* message;
  };
  const Case cases[] = {
      {"/nonexistent/font.ttf", 20.0f, "cannot open the file"},
      {::testing::TempDir(), 20.0f, "a folder, not a file"},
      {garbage, 20.0f, "not a TrueType font"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0.0f, "pixel size 0 is outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    // A failed load still returns a usable Font, the default one, so the log is where the cause
    // can be found.
    EXPECT_TRUE(Font::Load(c.path, c.size).IsDefault());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.path));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
  }
  std::filesystem::remove(garbage);
}

}  // namespace

namespace {
TEST_F(GuiControlTest, PaintedButtonsListTheVisiblePartOfEachButtonOfTheLastFrame) {
  bool showSecond = true;
  AddProbe("Menu", [&] {
    Gui::Button({10, 20, 100, 40}, "Start");
    // Group positions add up: "Half" starts at 200 + 30 = 230 and would end at 270, but the group
    // ends at 250, which leaves a width of 20. "Hidden" starts at 260 and gets no entry.
    Gui::BeginGroup({200, 100, 50, 50});
    Gui::Button({30, 10, 40, 20}, "Half");   // its right part lies outside the group
    Gui::Button({60, 0, 20, 20}, "Hidden");  // wholly outside
    Gui::EndGroup();
    if (showSecond) Gui::Button({400, 300, 60, 30}, "Quit");
  });
  Step();
  const std::vector<Gui::PaintedButton>& painted = Gui::PaintedButtons();
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(painted[0].text, "Start");
  EXPECT_EQ(painted[0].rect, (Rect{10, 20, 100, 40}));
  EXPECT_EQ(painted[1].text, "Half");
  EXPECT_EQ(painted[1].rect, (Rect{230, 110, 20, 20}));
  EXPECT_EQ(painted[2].text, "Quit");
  showSecond = false;
  Step();
  EXPECT_EQ(Gui::PaintedButtons().size(), 2u) << "only the last frame's";
}
}  // namespace
