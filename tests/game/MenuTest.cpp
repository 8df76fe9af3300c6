/*
 * Runs the menus from small scenes and block sets that the fixture writes as assets, and follows a
 * choice from the click to the generated world. A click in the start menu stores the set in the
 * static GameSetup::blockSet and opens the Game scene, where the map takes that set over its own
 * before the generator builds. Buttons are found by their text among those painted in the latest
 * frame, so a frame has to run after each change of menu. The remaining tests check the
 * background's cover rectangle and the cutting of a rectangle into cells as plain calculations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "blocks/BlockSet.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"
#include "game/menu/Background.h"
#include "game/menu/GUIUtils.h"
#include "game/menu/GameSetup.h"
#include "game/menu/MainMenu.h"
#include "game/menu/StartGameMenu.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace {
using engine::Gui;
using engine::Rect;
using game::GameSetup;
using game::MainMenu;
using game::StartGameMenu;

// A set of the blocks the terrain needs, all cubes without tiles.
std::string TerrainSetText() {
  std::string blocks;
  for (const char* name : {"Water", "Grass", "Dirt", "Sand", "Stone"})
    blocks += std::string("<CubeBlock><name>") + name + "</name></CubeBlock>";
  return "<BlockSet><AtlasList><Atlas><width>16</width></Atlas></AtlasList><BlockList>" + blocks +
         "</BlockList></BlockSet>";
}

// Writes three sets with the same block names and three scenes, so that each test can load,
// replace or click through them.
class MenuTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game::RegisterAllComponents();
    // The choice is static and outlives a test; without this reset a set chosen earlier would
    // decide the next test's world.
    GameSetup::blockSet = nullptr;
    for (const char* name : {"Alpha", "Beta", "Gamma"})
      WriteAsset(std::string("blocksets/") + name + ".xml", TerrainSetText());
    WriteAsset("scenes/build.json", R"(["MainMenu", "Game", "BlockSetViewer"])");
    // Empty on purpose: the tests only check that this scene becomes the active one.
    WriteAsset("scenes/BlockSetViewer.json", R"({"objects": []})");
    // The map names Alpha as its own set, so a test that chooses another one can tell which of
    // them won. The camera stands at x = z = 8, over the middle of the cells 0 to 15 that are
    // examined later.
    WriteAsset("scenes/Game.json", R"({"objects": [
      {"name": "World", "components": [{"type": "Map", "blockSet": "blocksets/Alpha.xml"}, {"type": "GameSetup"},
                                       {"type": "WorldGenerator"}]},
      {"name": "Camera", "position": [8, 70, 8], "components": [{"type": "Camera", "main": true}]}]})");
    WriteMenuScene({"Alpha", "Beta", "Gamma"});
  }
  void TearDown() override {
    // The set is let go before the engine is torn down, and the screen size is put back because
    // the small-screen test changes it.
    GameSetup::blockSet = nullptr;
    engine::Screen::SetSize(glm::ivec2(kScreen));
    GameFixture::TearDown();
  }

  // Writes the sets in the given order, which is also the order of the start menu's buttons. That
  // menu starts disabled, so the main menu comes first. A test can call this again before OpenMenu
  // to replace the scene.
  void WriteMenuScene(const std::vector<std::string>& sets) {
    std::string list;
    // The separator goes before each entry but the first, as JSON allows no trailing comma; an
    // empty list gives an empty array.
    for (const std::string& set : sets) list += std::string(list.empty() ? "" : ", ") + "\"blocksets/" + set + ".xml\"";
    WriteAsset("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"},
      {"type": "StartGameMenu", "enabled": false, "blockSetList": [)" +
                                           list + "]}]}]}");
  }
  // A failed assertion leaves only this helper, not the test that called it. The frames after the
  // load let the menu start and paint its buttons.
  void OpenMenu() {
    ASSERT_TRUE(Engine().LoadSceneNow("MainMenu"));
    Step(2);
  }
  // Both menus are looked up afresh on each call, because loading a scene replaces its objects.
  // The menu scene must be the active one, as a missing object is not checked for.
  MainMenu& Main() { return *Engine().ActiveScene().Find("Menu")->GetComponent<MainMenu>(); }
  StartGameMenu& Start() { return *Engine().ActiveScene().Find("Menu")->GetComponent<StartGameMenu>(); }

  static std::vector<std::string> ButtonTexts() {
    std::vector<std::string> texts;
    for (const Gui::PaintedButton& b : Gui::PaintedButtons()) texts.push_back(b.text);
    return texts;
  }
  // Clicks the centre of the first painted button with this text. The iterator is not used after
  // the click, since the frames that run then paint a new list.
  void ClickButton(const std::string& text) {
    const auto& painted = Gui::PaintedButtons();
    const auto it = std::find_if(painted.begin(), painted.end(), [&](const auto& b) { return b.text == text; });
    ASSERT_NE(it, painted.end()) << "no button \"" << text << "\"";
    Click(it->rect.Center());
    // One more frame, so that the painted list shows the menu the click led to.
    Step();
  }
};

TEST_F(MenuTest, StartGameAndBackFlipTheMenusWithinTheScene) {
  OpenMenu();
  EXPECT_TRUE(Main().IsEnabled());
  EXPECT_FALSE(Start().IsEnabled());
  EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"START GAME", "BLOCKSET VIEWER", "QUIT"}));
  // The second round shows that going back leaves both menus fit to be used again.
  for (int round = 0; round < 2; ++round) {
    ClickButton("START GAME");
    EXPECT_FALSE(Main().IsEnabled());
    EXPECT_TRUE(Start().IsEnabled());
    ClickButton("Back");
    EXPECT_TRUE(Main().IsEnabled());
    EXPECT_FALSE(Start().IsEnabled());
    EXPECT_EQ(Engine().ActiveScene().Name(), "MainMenu");
  }
}

TEST_F(MenuTest, EachBlockSetGetsAButtonNamedAfterItThenBack) {
  OpenMenu();
  ClickButton("START GAME");
  EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Back"}));
  EXPECT_EQ(GameSetup::blockSet, nullptr) << "nothing is chosen before a click";
}

TEST_F(MenuTest, ChoosingASetStoresItAndOpensTheGame) {
  OpenMenu();
  ClickButton("START GAME");
  // Copied before the click, because the click leaves the scene that Start() looks in. Index 1 is
  // Beta, the second set written.
  const std::shared_ptr<blocks::BlockSet> beta = Start().blockSetList[1];
  ClickButton("Beta");
  EXPECT_EQ(GameSetup::blockSet, beta);
  EXPECT_EQ(Engine().ActiveScene().Name(), "Game");
}

TEST_F(MenuTest, TheOtherMainMenuButtonsOpenTheViewerAndQuit) {
  OpenMenu();
  ClickButton("BLOCKSET VIEWER");
  EXPECT_EQ(Engine().ActiveScene().Name(), "BlockSetViewer");
  // The viewer has replaced the menu scene, so the menu is loaded again before QUIT can be
  // pressed.
  OpenMenu();
  ClickButton("QUIT");
  EXPECT_TRUE(Engine().QuitRequested());
}

// Every button lies wholly on the screen, with four sets in the start menu, down to the smallest screens.
TEST_F(MenuTest, BothMenusFitSmallScreensInEitherOrientation) {
  // Alpha is listed twice just to get a fourth button: four sets and Back make the 5 expected
  // below.
  WriteMenuScene({"Alpha", "Beta", "Gamma", "Alpha"});
  for (const glm::ivec2 screen : {glm::ivec2(320, 480), glm::ivec2(480, 320), glm::ivec2(400, 700)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // Set before the scene is opened, so that the menu is laid out for this size from its first
    // frame.
    engine::Screen::SetSize(screen);
    OpenMenu();
    // The main menu is examined first and the start menu is reached from it by a click, so the
    // order of the two values matters.
    for (const bool start : {false, true}) {
      if (start) ClickButton("START GAME");
      ASSERT_EQ(Gui::PaintedButtons().size(), start ? 5u : 3u);
      for (const Gui::PaintedButton& b : Gui::PaintedButtons()) {
        EXPECT_GE(b.rect.x, 0.0f) << b.text;
        EXPECT_GE(b.rect.y, 0.0f) << b.text;
        EXPECT_LE(b.rect.xMax(), screen.x) << b.text;
        EXPECT_LE(b.rect.yMax(), screen.y) << b.text;
        EXPECT_GE(b.rect.height, 24.0f) << b.text << " is large enough to press";
      }
    }
  }
}

// The world generator builds from the set the map holds when it starts: the chosen one when there is one.
TEST_F(MenuTest, TheGameSceneBuildsItsWorldFromTheChosenSet) {
  struct Case {
    const char* chosen;  // null: nothing chosen
    const char* expected;
  };
  for (const Case c : {Case{"blocksets/Gamma.xml", "blocksets/Gamma.xml"}, Case{nullptr, "blocksets/Alpha.xml"}}) {
    SCOPED_TRACE(c.chosen ? c.chosen : "no choice");
    GameSetup::blockSet = c.chosen ? engine::Assets::Load<blocks::BlockSet>(c.chosen) : nullptr;
    // Sets are compared by pointer, so this relies on Load giving out the same object for the same
    // path as the scene got.
    const auto expected = engine::Assets::Load<blocks::BlockSet>(c.expected);
    ASSERT_TRUE(Engine().LoadSceneNow("Game"));
    const world::Map& map = *Engine().FindObjectOfType<world::Map>();
    EXPECT_EQ(map.GetBlockSet(), expected);
    auto& generator = *Engine().FindObjectOfType<world::WorldGenerator>();
    // Columns take a varying number of frames to appear. The loop stops at the first one, and the
    // cap of 600 frames turns a stalled generator into a failure instead of a hang.
    for (int frame = 0; frame < 600 && generator.GetColumnsBuilt() == 0; ++frame) Step();
    ASSERT_GT(generator.GetColumnsBuilt(), 0);
    // Counts the blocks met in the slice x 0 to 15, y 0 to 127 at z = 0. Without the count, an
    // empty slice would pass with nothing compared.
    int cells = 0;
    for (int32_t y = 0; y < 128; ++y)
      for (int32_t x = 0; x < 16; ++x)
        if (const blocks::Block* block = map.GetBlock(x, y, 0).block) {
          ++cells;
          const auto& own = expected->GetBlocks();
          // Compared by address and not by name, because the sets hold blocks of the same names; a
          // block from the wrong set would otherwise go unnoticed.
          EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const auto& b) { return b.get() == block; }))
              << block->GetName() << " at " << x << "," << y << " is not of the set";
        }
    EXPECT_GT(cells, 0);
  }
}

TEST_F(MenuTest, AGameSetupWithoutAMapWarnsAndLoadsTheScene) {
  // A set is chosen so that the setup has something to hand over when it finds no map.
  GameSetup::blockSet = engine::Assets::Load<blocks::BlockSet>("blocksets/Beta.xml");
  WriteAsset("scenes/Game.json", R"({"objects": [{"name": "Lone", "components": [{"type": "GameSetup"}]}]})");
  // The capture starts before the load, during which the warning is written.
  const engine::LogCapture log;
  ASSERT_TRUE(Engine().LoadSceneNow("Game"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no Map on the same object"));
}

TEST(BackgroundTest, ThePictureCoversTheScreenCroppedEvenly) {
  struct Case {
    glm::ivec2 screen, picture;
    Rect expected;
  };
  // The larger of the two ratios is the scale. For the first case 800 / 1024 is about 0.78 and 600
  // / 512 = 1.171875, so the picture becomes 1200 × 600 and starts at 400 − 600 = −200. In the
  // last one the middle of 801 × 601 is taken as 400, 300, which gives 400 − 400.5 = −0.5 and 300
  // − 400.5 = −100.5.
  const Case cases[] = {
      {{800, 600}, {1024, 512}, {-200.0f, 0.0f, 1200.0f, 600.0f}},
      {{400, 700}, {1280, 720}, {-422.2222f, 0.0f, 1244.4445f, 700.0f}},
      {{1280, 720}, {1280, 720}, {0.0f, 0.0f, 1280.0f, 720.0f}},
      {{801, 601}, {100, 100}, {-0.5f, -100.5f, 801.0f, 801.0f}},  // integer halves of the screen
  };
  for (const Case& c : cases) {
    const std::optional<Rect> r = game::Background::CoverRect(c.screen, c.picture);
    // Stops the test on an empty result, since the lines below read through it.
    ASSERT_TRUE(r) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(r->x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r->y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r->width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r->height, c.expected.height, 1e-3f);
  }
}

// A picture without pixels would give an infinite scale: nothing is drawn.
TEST(BackgroundTest, APictureWithoutPixelsIsSkipped) {
  for (const glm::ivec2 picture : {glm::ivec2(0, 0), glm::ivec2(0, 512), glm::ivec2(512, 0)})
    EXPECT_FALSE(game::Background::CoverRect({800, 600}, picture)) << picture.x << "x" << picture.y;
}

TEST_F(MenuTest, ABackgroundWithoutAPictureDrawsNothing) {
  WriteAsset("scenes/MainMenu.json", R"({"objects": [{"name": "Back", "components": [{"type": "Background"}]}]})");
  OpenMenu();
  const auto* background = Engine().ActiveScene().Find("Back")->GetComponent<game::Background>();
  EXPECT_EQ(background->background, nullptr);
  // Nothing is expected afterwards: the call has only to return when given no picture.
  game::Background::DrawBackground(nullptr);
}

TEST(GUIUtilsTest, SeparateCutsTheRectangleRowByRow) {
  struct Case {
    Rect main;
    int xCount, yCount;
    std::vector<Rect> cells;
  };
  // Cells run along a row before the next row begins: in the first case the second cell is at (50,
  // 0) and the third at (0, 25). A count of zero or less on either axis gives no cells at all.
  const Case cases[] = {
      {{0, 0, 100, 50}, 2, 2, {{0, 0, 50, 25}, {50, 0, 50, 25}, {0, 25, 50, 25}, {50, 25, 50, 25}}},
      {{10, 20, 90, 30}, 3, 1, {{10, 20, 30, 30}, {40, 20, 30, 30}, {70, 20, 30, 30}}},
      {{5, 5, 40, 40}, 1, 1, {{5, 5, 40, 40}}},
      {{0, 0, 100, 50}, 0, 2, {}},
      {{0, 0, 100, 50}, 2, 0, {}},
      {{0, 0, 100, 50}, -1, 3, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::GUIUtils::Separate(c.main, c.xCount, c.yCount), c.cells) << c.xCount << "x" << c.yCount;
}

}  // namespace
