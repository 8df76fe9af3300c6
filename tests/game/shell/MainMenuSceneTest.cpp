#include <gtest/gtest.h>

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
    options.assetsRoot.clear();
    return options;
  }
  void SetUp() override {
    GameFixture::SetUp();
    game::RegisterAllComponents();
  }
  void TearDown() override {
    engine::Screen::SetSize({1280, 720});
    GameFixture::TearDown();
  }
  void ClickAt(const std::string& text) {
    for (const auto& b : engine::Gui::PaintedButtons())
      if (b.text == text) {
        Click(b.rect.Center());
        Step();
        return;
      }
    ADD_FAILURE() << "no button \"" << text << "\"";
  }
  engine::GameObject& Find(const char* path) { return *Engine().ActiveScene().Find(path); }
  Rect RectOf(const char* name) {
    Rect found;
    Find("Canvas").GetComponent<engine::UICanvas>()->Visit([&](engine::UIElement& element, const Rect& rect) {
      if (element.gameObject().Name() == name) found = rect;
    });
    return found;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(MainMenuSceneTest, EveryButtonReachesAnOperationOfItsTarget) {
  ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
  const auto buttons = Engine().FindObjectsOfType<engine::UIButton>(true);
  ASSERT_GE(buttons.size(), 12u);
  for (const engine::UIButton* button : buttons) {
    SCOPED_TRACE(button->gameObject().Name());
    ASSERT_TRUE(button->target);
    bool found = false;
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
  EXPECT_FALSE(Find("Menu").GetComponent<game::StartGameMenu>()->IsEnabled());
}

// The retained UI leaves the immediate-mode menus alone (the main menu or the start menu), with the
// more-games panel open or closed.
TEST_F(MainMenuSceneTest, NoTwoButtonsOverlapAndAllLieOnTheScreenInEitherOrientation) {
  for (const glm::ivec2 screen :
       {glm::ivec2(1280, 720), glm::ivec2(400, 700), glm::ivec2(320, 480), glm::ivec2(480, 320)}) {
    for (const bool startMenu : {false, true})
      for (const bool moreGames : {false, true}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << (startMenu ? ", start menu" : "")
                                        << (moreGames ? ", more games open" : ""));
        engine::Screen::SetSize(screen);
        ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
        Step(2);
        if (startMenu) ClickAt("START GAME");
        if (moreGames) ClickAt("More games");
        ASSERT_EQ(Find("Canvas/MoreGamesPanel").ActiveSelf(), moreGames);
        const Rect side = RectOf(moreGames ? "MoreGamesPanel" : "arkareklam");
        const auto& painted = engine::Gui::PaintedButtons();
        for (size_t i = 0; i < painted.size(); ++i) {
          const Rect& a = painted[i].rect;
          EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= screen.x && a.yMax() <= screen.y) << painted[i].text;
          for (size_t j = i + 1; j < painted.size(); ++j)
            EXPECT_FALSE(Overlap(a, painted[j].rect)) << painted[i].text << " and " << painted[j].text;
        }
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

}  // namespace
