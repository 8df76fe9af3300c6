/*
 * Loads the game's real menu scene at several screen sizes and checks that its buttons, panels and
 * ads can be used together. Two interfaces share the screen: the menus, known by their painted
 * buttons, and the canvas elements, whose rectangles come from visiting their canvas. Tests set
 * the screen size, open the scene, let frames run so that ads load and buttons are painted, and
 * only then measure or click. A change to the scene's object names or button texts has to be
 * matched here.
 */
#include <gtest/gtest.h>

#include "engine/ads/LocalAds.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "game/GameFixture.h"
#include "game/GameRegistration.h"
#include "game/menu/StartGameMenu.h"

namespace {
using engine::Rect;

// The shipped menu scene, from the source tree's assets.
class MainMenuSceneTest : public game_test::GameFixture {
 protected:
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = GameFixture::Options();
    // Drops the assets folder the base fixture set, so that the real scenes are loaded and not
    // ones written by a test.
    options.assetsRoot.clear();
    return options;
  }
  void SetUp() override {
    GameFixture::SetUp();
    game::RegisterAllComponents();
    // Ads are ready after a single frame, well within the three frames that OpenMenu waits.
    Engine().AddModule(std::make_unique<engine::LocalAds>(engine::LocalAdsConfig{.loadFrames = 1}));
  }
  void TearDown() override {
    // The screen size outlasts the engine of one test, so the usual one is put back.
    engine::Screen::SetSize({1280, 720});
    GameFixture::TearDown();
  }
  void ClickAt(const std::string& text) {
    for (const auto& b : engine::Gui::PaintedButtons())
      if (b.text == text) {
        Click(b.rect.Center());
        Step();
        // Returns at once, because the frames just run may have repainted the list this loop walks
        // through.
        return;
      }
    // A missing button is recorded as a failure, but the test goes on.
    ADD_FAILURE() << "no button \"" << text << "\"";
  }
  engine::GameObject& Find(const char* path) { return *Engine().ActiveScene().Find(path); }
  // The rectangle of the element at `path` as its canvas (the first part of the path) places it; empty when hidden.
  Rect RectOf(const std::string& path) {
    const engine::GameObject& object = Find(path.c_str());
    Rect found;
    // For \"Canvas/ExitPanel/Yes\" the canvas is \"Canvas\"; a path without a slash is taken
    // whole. A hidden element is not visited, which leaves the rectangle empty.
    Find(path.substr(0, path.find('/')).c_str())
        .GetComponent<engine::UICanvas>()
        ->Visit([&](engine::UIElement& element, const Rect& rect) {
          if (&element.gameObject() == &object) found = rect;
        });
    return found;
  }
  // Opens the menu and waits for its native ads.
  void OpenMenu() {
    ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
    Step(3);
  }
};

// Strict comparisons let neighbours share an edge: a rectangle ending at x = 100 does not overlap
// one starting there. An empty rectangle at the origin overlaps nothing that lies on the screen.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// Edges may touch the border. An empty rectangle at the origin passes too, so callers check the
// width separately.
bool OnScreen(const Rect& r, glm::ivec2 screen) {
  return r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y;
}

constexpr glm::ivec2 kScreens[] = {{1280, 720}, {400, 700}, {320, 480}, {480, 320}};

TEST_F(MainMenuSceneTest, EveryButtonReachesAnOperationOfItsTarget) {
  ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
  const auto buttons = Engine().FindObjectsOfType<engine::UIButton>(true);
  // Guards against a search that finds few or no buttons, with which the loop would prove little.
  ASSERT_GE(buttons.size(), 12u);
  for (const engine::UIButton* button : buttons) {
    SCOPED_TRACE(button->gameObject().Name());
    ASSERT_TRUE(button->target);
    bool found = false;
    // The operation may belong to any component of the target object. Each is looked up by its
    // actual type, and types that are not registered are passed over.
    for (engine::Component* c : button->target->GetComponents<engine::Component>())
      if (const auto* type = engine::ComponentTypes::Find(typeid(*c)))
        found |= type->fields.FindOperation(button->operation) != nullptr;
    EXPECT_TRUE(found) << button->operation;
  }
}

// At 1280 × 720 the quit panel's Yes lies over START GAME.
TEST_F(MainMenuSceneTest, TheQuitPanelTakesPressesBeforeTheMenuBelowIt) {
  ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
  Step(2);
  TapKey(engine::Key::Escape);
  ASSERT_TRUE(Find("Canvas/ExitPanel").ActiveSelf());
  ClickAt("Yes");
  EXPECT_TRUE(Engine().QuitRequested());
  // Had the press gone through to START GAME beneath, the start menu would now be enabled.
  EXPECT_FALSE(Find("Menu").GetComponent<game::StartGameMenu>()->IsEnabled());
}

// The retained UI leaves the immediate-mode menus alone (the main menu or the start menu), with the
// more-games panel open or closed.
TEST_F(MainMenuSceneTest, NoTwoButtonsOverlapAndAllLieOnTheScreenInEitherOrientation) {
  for (const glm::ivec2 screen : kScreens) {
    // Four screens with both menus and both panel states make 16 layouts, each from a freshly
    // loaded scene.
    for (const bool startMenu : {false, true})
      for (const bool moreGames : {false, true}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << (startMenu ? ", start menu" : "")
                                        << (moreGames ? ", more games open" : ""));
        engine::Screen::SetSize(screen);
        OpenMenu();
        if (startMenu) ClickAt("START GAME");
        if (moreGames) ClickAt("More games");
        ASSERT_EQ(Find("Canvas/MoreGamesPanel").ActiveSelf(), moreGames);
        ASSERT_TRUE(Find("Canvas/reklamiconu").ActiveSelf()) << "the full-screen ad's offer";
        // The open panel takes the place of the side panel, and the native ad goes away with the
        // latter. The ad's rectangle is then empty and passes the checks below.
        const Rect side = RectOf(moreGames ? "Canvas/MoreGamesPanel" : "Canvas/arkareklam");
        const Rect native = RectOf("Canvas/arkareklam/NativeAd");
        ASSERT_EQ(native.width > 0.0f, !moreGames) << "the native ad shows with the side panel";
        EXPECT_TRUE(OnScreen(native, screen));
        const auto& painted = engine::Gui::PaintedButtons();
        for (size_t i = 0; i < painted.size(); ++i) {
          const Rect& a = painted[i].rect;
          EXPECT_TRUE(OnScreen(a, screen)) << painted[i].text;
          EXPECT_FALSE(Overlap(a, native)) << painted[i].text;
          // Starting at i + 1 compares each pair once and no button with itself.
          for (size_t j = i + 1; j < painted.size(); ++j)
            EXPECT_FALSE(Overlap(a, painted[j].rect)) << painted[i].text << " and " << painted[j].text;
        }
        // Holds the texts of both menus and of buttons beside them; a text that is not painted in
        // this layout is skipped.
        for (const char* menu :
             {"START GAME", "BLOCKSET VIEWER", "QUIT", "Temperate", "Volcanic", "Back", "World 1", "World 4", "Chat"})
          for (const auto& b : painted) {
            if (b.text == menu) {
              EXPECT_FALSE(Overlap(b.rect, side)) << menu;
            }
          }
      }
  }
}

// The quit panel's native ad sits below its buttons; the full-screen ad keeps its close button on the screen.
TEST_F(MainMenuSceneTest, TheQuitPanelsAdAndTheFullScreenAdFitEveryScreen) {
  for (const glm::ivec2 screen : kScreens) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    engine::Screen::SetSize(screen);
    OpenMenu();
    TapKey(engine::Key::Escape);
    const Rect native = RectOf("Canvas/ExitPanel/NativeAd");
    ASSERT_GT(native.width, 0.0f);
    EXPECT_TRUE(OnScreen(native, screen));
    for (const char* button : {"Canvas/ExitPanel/Yes", "Canvas/ExitPanel/No", "Canvas/reklamiconu"})
      EXPECT_FALSE(Overlap(RectOf(button), native)) << button;
    // The quit panel is closed first, so that the press on the ad's offer is not taken by it.
    ClickAt("No");
    Click(RectOf("Canvas/reklamiconu").Center());
    // The full-screen ad has a canvas of its own, which replaces the main one until Close swaps
    // them back.
    ASSERT_TRUE(Find("NativeAdCanvas").ActiveSelf());
    EXPECT_FALSE(Find("Canvas").ActiveSelf());
    const Rect panel = RectOf("NativeAdCanvas/NativeAdPanel");
    ASSERT_GT(panel.width, 0.0f);
    EXPECT_TRUE(OnScreen(panel, screen));
    EXPECT_TRUE(OnScreen(RectOf("NativeAdCanvas/NativeAdPanel/Close"), screen));
    // A frame has to paint the new canvas before its Close button can be found by text.
    Step();
    ClickAt("Close");
    EXPECT_TRUE(Find("Canvas").ActiveSelf());
    EXPECT_FALSE(Find("NativeAdCanvas").ActiveSelf());
  }
}

}  // namespace
