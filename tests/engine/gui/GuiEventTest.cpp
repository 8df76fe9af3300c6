/*
 * Pins down which events a GUI callback receives in a frame, and in what order callbacks get them.
 * Probes append what they see to a vector, the test queues input, and Step() delivers it. A frame
 * is a series of passes: Layout and then the input event for each queued input, and finally Layout
 * and Repaint. Input goes from the front to the back and painting from the back to the front, so
 * the expected lists reverse between the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"

namespace {
using engine::Gui;
using engine::GuiEvent;
using engine::GuiEventType;
using engine::Rect;
using gui_test::GuiFixture;

// The defaulted comparison lets whole vectors of sightings be compared, so a wrong order fails as
// well as a wrong event.
struct Seen {
  std::string who;
  GuiEventType type;
  bool operator==(const Seen&) const = default;
};

using GuiEventTest = GuiFixture;

TEST_F(GuiEventTest, EachInputEventIsPrecededByALayoutPassAndFollowedByOneRepaint) {
  std::vector<GuiEventType> types;
  AddProbe("Probe", [&] { types.push_back(GuiEvent::Current().type); });
  // Press also moves the pointer, but the move adds no event of its own: the button and the key
  // make two pairs, and the repaint makes the third.
  Press({10, 10});
  input_->KeyDown(engine::Key::E);
  Step();
  EXPECT_EQ(types, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::MouseDown, GuiEventType::Layout,
                                              GuiEventType::KeyDown, GuiEventType::Layout, GuiEventType::Repaint}));
  types.clear();
  Step();
  EXPECT_EQ(types, (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint}));
}

TEST_F(GuiEventTest, PressInsideARectIsSeenOnlyOnTheMouseDownEventInGuiCoordinates) {
  const Rect target{100, 100, 50, 40};
  std::vector<glm::vec2> presses;
  int keyE = 0;
  AddProbe("Probe", [&] {
    const GuiEvent& e = GuiEvent::Current();
    if (e.type == GuiEventType::MouseDown && target.Contains(e.mousePosition)) presses.push_back(e.mousePosition);
    if (e.type == GuiEventType::KeyDown && e.key == engine::Key::E) ++keyE;
  });
  // Bottom-left 120, 600 is GUI 120, 120.
  input_->MouseMove({120, 600});
  input_->MouseButton(0, true);
  Step();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], glm::vec2(120, 120));
  input_->MouseButton(0, false);
  input_->KeyDown(engine::Key::E);
  // The second frame has no new input, so it would reveal a key event delivered twice.
  Step(2);
  EXPECT_EQ(presses.size(), 1u);
  EXPECT_EQ(keyE, 1);
  Press({10, 10});  // outside
  Step();
  EXPECT_EQ(presses.size(), 1u);
}

TEST_F(GuiEventTest, LowerDepthGetsInputFirstAndIsDrawnLastUseHidesTheEvent) {
  std::vector<Seen> seen;
  const auto probe = [&](std::string who, int depth, bool use) {
    // The parameters are captured by value because they are gone once this outer lambda returns;
    // the vector outlives the probes' calls and is captured by reference.
    return [&seen, who, depth, use] {
      // The depth is set before the early return, so the Layout pass sets it too.
      Gui::SetDepth(depth);
      GuiEvent& e = GuiEvent::Current();
      if (e.type == GuiEventType::Layout) return;
      seen.push_back({who, e.type});
      if (use && e.type == GuiEventType::MouseDown) e.Use();
    };
  };
  AddProbe("back", probe("back", 5, false));
  AddProbe("front", probe("front", -1, true));
  AddProbe("middleA", probe("middleA", 0, false));
  AddProbe("middleB", probe("middleB", 0, false));
  // Without input the only recorded event is Repaint, from depth 5 down to -1. The two probes of
  // equal depth keep the order they were added in.
  Step();
  const std::vector<Seen> repaint{{"back", GuiEventType::Repaint},
                                  {"middleA", GuiEventType::Repaint},
                                  {"middleB", GuiEventType::Repaint},
                                  {"front", GuiEventType::Repaint}};
  EXPECT_EQ(seen, repaint);
  seen.clear();
  Press({5, 5});
  Step();
  // The front probe uses up the press. The others are still called, but they see the type Used, so
  // a check for MouseDown fails for them.
  std::vector<Seen> expected{{"front", GuiEventType::MouseDown},
                             {"middleA", GuiEventType::Used},
                             {"middleB", GuiEventType::Used},
                             {"back", GuiEventType::Used}};
  expected.insert(expected.end(), repaint.begin(), repaint.end());
  EXPECT_EQ(seen, expected);
}

TEST_F(GuiEventTest, OverlaysGetInputBeforeComponentsAndDrawOnTop) {
  std::vector<Seen> seen;
  AddProbe("component", [&] {
    // Even a very low depth does not bring a component ahead of an overlay.
    Gui::SetDepth(-100);
    if (GuiEvent::Current().type != GuiEventType::Layout) seen.push_back({"component", GuiEvent::Current().type});
  });
  const int handle = gui_->AddOverlay([&] {
    if (GuiEvent::Current().type != GuiEventType::Layout) seen.push_back({"overlay", GuiEvent::Current().type});
  });
  Press({1, 1});
  Step();
  // The overlay does not call Use(), so the component still sees MouseDown.
  EXPECT_EQ(seen, (std::vector<Seen>{{"overlay", GuiEventType::MouseDown},
                                     {"component", GuiEventType::MouseDown},
                                     {"component", GuiEventType::Repaint},
                                     {"overlay", GuiEventType::Repaint}}));
  gui_->RemoveOverlay(handle);
  seen.clear();
  Step();
  EXPECT_EQ(seen, (std::vector<Seen>{{"component", GuiEventType::Repaint}}));
}

TEST_F(GuiEventTest, DisabledComponentsGetNoEvents) {
  int calls = 0;
  auto& probe = AddProbe("Probe", [&] { ++calls; });
  Step();
  // An idle frame calls the probe twice, for Layout and for Repaint.
  EXPECT_EQ(calls, 2);
  probe.SetEnabled(false);
  Step();
  EXPECT_EQ(calls, 2);
}

}  // namespace
