/*
 * Checks that Escape in the main menu opens a panel asking whether to quit, and that only its Yes
 * button ends the game. The panel's state and the engine's quit request are checked together, so
 * opening the panel is not mistaken for leaving.
 */
#include "ShellFixture.h"
#include "game/shell/ExitGameButton.h"

namespace {

class ExitGameButtonTest : public shell_test::ShellFixture {};

TEST_F(ExitGameButtonTest, EscapeOpensTheQuitPanelAndAgainChangesNothing) {
  EXPECT_FALSE(Shown("Canvas/Quit"));
  TapKey(engine::Key::Escape);
  EXPECT_TRUE(Shown("Canvas/Quit"));
  TapKey(engine::Key::Escape);
  EXPECT_TRUE(Shown("Canvas/Quit"));
  EXPECT_FALSE(Engine().QuitRequested());
}

TEST_F(ExitGameButtonTest, NoClosesThePanelAndYesQuits) {
  TapKey(engine::Key::Escape);
  ClickButton("No");
  EXPECT_FALSE(Shown("Canvas/Quit"));
  EXPECT_FALSE(Engine().QuitRequested());
  TapKey(engine::Key::Escape);
  ClickButton("Yes");
  EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(ExitGameButtonTest, EscapeOutsideTheMainMenuIsLeftAlone) {
  // The panel starts inactive, so it could only be showing at the end if Escape had acted in this
  // scene.
  WriteAsset("scenes/Other.json", R"({"objects": [{"name": "Menu", "components": [
    {"type": "ExitGameButton", "exitPanel": "Quit"}]}, {"name": "Quit", "active": false}]})");
  Engine().LoadScene(5);
  Step();
  // Makes sure that the scene really changed; in the main menu the key press below would mean
  // something else.
  ASSERT_EQ(Engine().ActiveScene().BuildIndex(), 5);
  TapKey(engine::Key::Escape);
  EXPECT_FALSE(Shown("Quit"));
}

}  // namespace
