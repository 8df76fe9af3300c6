/*
 * Builds a small menu world on disk and in the engine, then lets tests drive it the way a player
 * would. SetUp writes the build list, scenes and settings first, restarts the engine so that it
 * sees them, adds the input and GUI modules, diverts link opening into opened_ and loads the menu.
 * A test then presses a button through ClickButton, which finds it by its painted text, and reads
 * the outcome from Shown, opened_ or the active scene. UseSettings swaps the asset root for a
 * folder holding only settings, so scenes have to be loaded before it is called.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameFixture.h"

namespace shell_test {

// A menu scene (build index 0) with the shell's components and text buttons bound to them, four
// empty worlds after it, link settings of the test's own, and the links opened recorded.
class ShellFixture : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterUiComponents();
    WriteAsset("scenes/build.json", R"(["Menu", "W1", "W2", "W3", "W4", "Other"])");
    // "Other" is a spare scene that a test may overwrite with its own objects before loading it.
    for (const char* scene : {"W1", "W2", "W3", "W4", "Other"})
      WriteAsset(std::string("scenes/") + scene + ".json", R"({"objects": []})");
    WriteAsset("settings.json", R"({"links": {"game1": "https://g.example/one", "game2": "https://g.example/two",
      "videoChannel": "https://v.example/c?sub_confirmation=1", "socialPage": "https://s.example/p",
      "chatInvite": "https://c.example/i"}})");
    // "More" and "Quit" start inactive, so Shown is false for both until an operation opens them;
    // "Ad" starts active.
    WriteAsset("scenes/Menu.json", R"({"objects": [
      {"name": "Menu", "components": [
        {"type": "Menuscript", "MoreGamesPanel": "Canvas/More", "arkareklam": "Canvas/Ad"},
        {"type": "ExitGameButton", "exitPanel": "Canvas/Quit"}]},
      {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
        {"name": "Buttons", "components": [{"type": "UIPanel", "anchor": "TopLeft", "size": [800, 40]}], "children": [)" +
                                       Buttons() + R"(]},
        {"name": "Ad", "components": [{"type": "UIPanel", "anchor": "BottomLeft", "size": [100, 100]}]},
        {"name": "More", "active": false, "components": [{"type": "UIPanel", "anchor": "Bottom", "size": [200, 100]}],
         "children": [{"name": "Close", "components": [{"type": "UIButton", "text": "X", "size": [40, 40],
                                                        "target": "Menu", "operation": "CloseMoreGamesPanel"}]}]},
        {"name": "Quit", "active": false, "components": [{"type": "UIPanel", "size": [200, 100]}], "children": [
          {"name": "Yes", "components": [{"type": "UIButton", "text": "Yes", "anchor": "Left", "size": [60, 40],
                                          "target": "Menu", "operation": "ClickYes"}]},
          {"name": "No", "components": [{"type": "UIButton", "text": "No", "anchor": "Right", "size": [60, 40],
                                         "target": "Menu", "operation": "ClickNo"}]}]}]}]})");
    RestartEngine();  // reads the build list
    // Modules are added after the restart, so that input_ points into the engine that the tests
    // drive.
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    Engine().AddModule(std::make_unique<engine::GuiModule>());
    // Kept before UseSettings moves the root, so that its folders lie side by side
    // (root/settings0, root/settings1) and not inside one another.
    root_ = engine::Assets::Path("");
    // The lambda captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    engine::Platform::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    OpenMenu();
  }
  void TearDown() override {
    engine::Platform::SetUrlOpener(nullptr);
    GameFixture::TearDown();
  }

  // One text button per Menuscript operation, in a row.
  static std::string Buttons() {
    std::string list;
    // Each button is 70 wide and starts 80 after the last: ten of them run from 0 to 790 and fit
    // the 800 wide "Buttons" panel.
    int x = 0;
    for (const char* operation : {"World1", "World2", "World3", "World4", "Game1", "Game2", "Youtubelink",
                                  "Facebooklink", "JoinDiscord", "Moregames"}) {
      list += std::string(list.empty() ? "" : ", ") +
              R"({"components": [{"type": "UIButton", "anchor": "TopLeft", "text": ")" + operation +
              R"(", "offset": [)" + std::to_string(x) + R"(, 0], "size": [70, 40], "target": "Menu",
              "operation": ")" +
              operation + R"("}]})";
      x += 80;
    }
    return list;
  }

  // Settings read from a folder of their own (settings are read once per folder); scenes are then out of reach.
  void UseSettings(const std::string& json) {
    // The counter gives each call a new folder name; a reused one would return the settings
    // already read.
    const std::string folder = "settings" + std::to_string(settingsFolders_++);
    WriteAsset(folder + "/settings.json", json);
    engine::Assets::SetRoot(root_ + "/" + folder);
  }
  void OpenMenu() {
    // A failed ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(Engine().LoadSceneNow("Menu"));
    Step(2);
  }
  // Reads the object's own flag, not its parents'; the path must exist, as the result of Find is
  // dereferenced unchecked.
  bool Shown(const char* path) { return Engine().ActiveScene().Find(path)->ActiveSelf(); }
  void ClickButton(const std::string& text) {
    const auto& painted = engine::Gui::PaintedButtons();
    // The match is exact and takes the first button with that text, so texts should be unique
    // among the painted buttons.
    const auto it = std::find_if(painted.begin(), painted.end(), [&](const auto& b) { return b.text == text; });
    ASSERT_NE(it, painted.end()) << "no button \"" << text << "\"";
    Click(it->rect.Center());
    Step();
  }

  std::vector<std::string> opened_;

 private:
  std::string root_;
  int settingsFolders_ = 0;
};

}  // namespace shell_test
