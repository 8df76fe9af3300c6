/*
 * Drives a canvas loaded from JSON with mouse and touch input and counts how often its buttons
 * call the operation bound to them. Input goes in through the GUI fixture, a step runs the frame
 * that handles it, and a successful press ends in the counter on the Target object, which the
 * tests read. The two layout tests at the end need no scene: they check the screen scale and the
 * anchor arithmetic directly.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UiRegistration.h"

namespace {
using engine::Rect;
using engine::UIAnchor;

// The buttons' target. The field table exposes Hit under a string, which is how the scene's
// "operation" entries refer to it.
class OperationCounter : public engine::Component {
 public:
  int hits = 0;
  static engine::FieldTable Fields() { return engine::FieldTable().AddOperation("Hit", &OperationCounter::Hit); }
  void Hit() { ++hits; }
};

// At 1280 × 720 the scale is 1.5: "Live" covers (0, 0)–(150, 60), "Inert" (0, 150)–(150, 210), and
// "Hidden", in the hidden panel, (0, 300)–(150, 360).
constexpr const char* kScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "OperationCounter"}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Live", "components": [{"type": "UIButton", "text": "Live", "anchor": "TopLeft", "size": [100, 40],
                                     "target": "Target", "operation": "Hit"}]},
    {"name": "Inert", "components": [{"type": "UIButton", "text": "Inert", "anchor": "TopLeft", "offset": [0, 100],
                                      "size": [100, 40], "interactable": false, "target": "Target", "operation": "Hit"}]},
    {"name": "Panel", "active": false,
     "components": [{"type": "UIPanel", "anchor": "TopLeft", "offset": [0, 200], "size": [200, 100]}],
     "children": [{"name": "Hidden", "components": [{"type": "UIButton", "anchor": "TopLeft", "size": [100, 40],
                                                     "target": "Target", "operation": "Hit"}]}]},
    {"name": "Wrong", "components": [{"type": "UIButton", "anchor": "BottomRight", "size": [100, 40],
                                      "target": "Target", "operation": "Missing"}]}
  ]}]})";

// Centres of the three rectangles above, with y counted from the top. kOutside is level with Live
// but far past its right edge at 150.
constexpr glm::vec2 kLive{75, 30}, kInert{75, 180}, kHidden{75, 330}, kOutside{600, 30};

class UICanvasTest : public gui_test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // Both registrations come before the load, because the scene names these component types and
    // could not create them otherwise.
    engine::RegisterUiComponents();
    engine::ComponentTypes::Register<OperationCounter>("OperationCounter");
    WriteAsset("scenes/Menu.json", kScene);
    ASSERT_TRUE(Engine().LoadSceneNow("Menu"));
    Step();
  }
  // Looks the counter up afresh on each call and dereferences the result, so the active scene must
  // hold Target with its counter.
  int Hits() { return Engine().ActiveScene().Find("Target")->GetComponent<OperationCounter>()->hits; }
  // Each touch phase gets a frame of its own. Touch events count y from the bottom and the test
  // points from the top, hence the flip: on a screen 720 high, kLive's 30 becomes 690.
  void Tap(glm::vec2 down, glm::vec2 up) {
    input_->TouchEvent(3, engine::TouchPhase::Began, {down.x, kScreenHeight - down.y});
    Step();
    input_->TouchEvent(3, engine::TouchPhase::Ended, {up.x, kScreenHeight - up.y});
    Step();
  }
};

TEST_F(UICanvasTest, ClicksAndTapsCallTheBoundOperationOfShownInteractableButtonsOnly) {
  struct Case {
    const char* what;
    glm::vec2 down, up;
    int hits;
  };
  // A press counts only if it goes down and comes up on the same button, so sliding off Live and
  // sliding onto it both expect 0.
  for (const bool touch : {false, true})
    for (const Case& c : {Case{"live button", kLive, kLive, 1}, Case{"not interactable", kInert, kInert, 0},
                          Case{"in a hidden panel", kHidden, kHidden, 0}, Case{"lifted elsewhere", kLive, kOutside, 0},
                          Case{"landed elsewhere", kOutside, kLive, 0}}) {
      SCOPED_TRACE(testing::Message() << c.what << (touch ? " (touch)" : " (mouse)"));
      // The scene is loaded once for all ten runs and the counter is not reset, so each run checks
      // only its own increase.
      const int before = Hits();
      if (touch) {
        Tap(c.down, c.up);
      } else {
        Press(c.down);
        Step();
        Release(c.up);
        Step();
      }
      EXPECT_EQ(Hits() - before, c.hits);
    }
}

TEST_F(UICanvasTest, ShowingAPanelMakesItsButtonsPressable) {
  // Activating the parent is enough to make Hidden pressable; the click and the tap then add one
  // each.
  Engine().ActiveScene().Find("Canvas/Panel")->SetActive(true);
  Click(kHidden);
  Tap(kHidden, kHidden);
  EXPECT_EQ(Hits(), 2);
}

TEST_F(UICanvasTest, APressOnAShownPanelsBackgroundDoesNotReachTheGuiBelowIt) {
  int pressed = 0;
  // The shown panel spans (0, 300)–(300, 450) and so covers this probe, centred on (225, 415).
  // Hidden ends at (150, 360), so the click meets bare background.
  AddProbe("Below", [&pressed] { pressed += engine::Gui::Button({200, 400, 50, 30}, "Below"); });
  Step();
  Click({225, 415});
  // While the panel is hidden the click gets through, which shows that the probe works; the count
  // must then stay at 1 once the panel covers it.
  EXPECT_EQ(pressed, 1);
  Engine().ActiveScene().Find("Canvas/Panel")->SetActive(true);
  Click({225, 415});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(Hits(), 0);
}

TEST_F(UICanvasTest, AnOperationNoComponentOfTheTargetHasIsReportedWithTheButtonsName) {
  // Capturing starts after the scene has loaded, so the single error counted below comes from the
  // click.
  engine::LogCapture log;
  // Wrong fills the 150 × 60 bottom right corner, so its centre is 75 left of and 30 above (1280,
  // 720).
  Click({1280 - 75, 720 - 30});
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Entries()[0].message.find("\"Wrong\""), std::string::npos) << log.Entries()[0].message;
  EXPECT_NE(log.Entries()[0].message.find("\"Missing\""), std::string::npos) << log.Entries()[0].message;
  EXPECT_EQ(Hits(), 0);
}

// On a phone the mouse also plays a finger: one click is still one call.
class PhoneCanvasTest : public UICanvasTest {
 protected:
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = UICanvasTest::Options();
    options.phone = true;
    return options;
  }
};

TEST_F(PhoneCanvasTest, AClickIsOneCallAndATapToo) {
  Click(kLive);
  EXPECT_EQ(Hits(), 1);
  Tap(kLive, kLive);
  EXPECT_EQ(Hits(), 2);
}

TEST(UILayoutTest, TheScaleFollowsTheShorterSideWithinLimits) {
  struct Case {
    glm::ivec2 screen;
    float scale;
  };
  // The scale is the shorter side over 480, held between 0.7 and 1.5: 540 gives 1.125, 320 would
  // give 0.67 and is raised to 0.7, and 2160 would give 4.5 and is cut to 1.5.
  for (const Case& c : {Case{{1280, 720}, 1.5f}, Case{{400, 700}, 400.0f / 480.0f}, Case{{480, 320}, 0.7f},
                        Case{{320, 480}, 0.7f}, Case{{3840, 2160}, 1.5f}, Case{{960, 540}, 1.125f}}) {
    engine::Screen::SetSize(c.screen);
    EXPECT_FLOAT_EQ(engine::UICanvas::Scale(), c.scale) << c.screen.x << "x" << c.screen.y;
  }
  // The screen size is static, so the last case's 960 × 540 must not leak into later tests.
  engine::Screen::SetSize({1280, 720});
}

TEST(UILayoutTest, AnElementsPointOfItsAnchorSitsAtTheParentsSamePointPlusTheScaledOffset) {
  struct Case {
    UIAnchor anchor;
    Rect expected;
  };
  const Rect parent{100, 50, 400, 200};
  // offset (10, -4) and size (20, 8), scaled by 2: (20, -8) and (40, 16).
  for (const Case& c :
       {Case{UIAnchor::TopLeft, {120, 42, 40, 16}}, Case{UIAnchor::Top, {300, 42, 40, 16}},
        Case{UIAnchor::TopRight, {480, 42, 40, 16}}, Case{UIAnchor::Center, {300, 134, 40, 16}},
        Case{UIAnchor::BottomLeft, {120, 226, 40, 16}}, Case{UIAnchor::BottomRight, {480, 226, 40, 16}}}) {
    engine::UIPanel panel;
    panel.anchor = c.anchor;
    panel.offset = {10, -4};
    panel.size = {20, 8};
    // For BottomRight the parent's corner (500, 250) plus (20, -8) is (520, 242); taking off the
    // whole size (40, 16) gives (480, 226). Top takes off only half the width: 300 + 20 - 20 =
    // 300.
    EXPECT_EQ(panel.Place(parent, 2.0f), c.expected) << static_cast<int>(c.anchor);
  }
}

}  // namespace
