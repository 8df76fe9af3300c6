/*
 * Carries out the main menu's button presses: loading worlds by scene index, opening links looked
 * up in the settings, and swapping two panels. Fields registers each handler under a name for UI
 * buttons to call, so renaming an operation there breaks the buttons that use it.
 */
#include "game/shell/Menuscript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {
// An unset or destroyed reference is skipped, so a menu without one of the panels still works.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The channel link asks the viewer to subscribe.
std::string WithSubscribeRequest(std::string link) {
  constexpr std::string_view kParameter = "sub_confirmation=1";
  // An empty link stays empty instead of becoming a bare query, and a link that already has the
  // parameter does not get it twice.
  if (link.empty() || link.find(kParameter) != std::string::npos) return link;
  // The first parameter needs "?", later ones "&": "page" becomes "page?sub_confirmation=1", and
  // "page?a=1" becomes "page?a=1&sub_confirmation=1".
  return link + (link.find('?') == std::string::npos ? "?" : "&") + std::string(kParameter);
}
// The argument is a path into the settings, not the address itself.
void OpenLink(std::string_view pointer) { engine::Platform::OpenUrl(engine::Settings::Text(pointer)); }
}  // namespace

engine::FieldTable Menuscript::Fields() {
  return engine::FieldTable()
      .Add("MoreGamesPanel", &Menuscript::MoreGamesPanel)
      .Add("arkareklam", &Menuscript::arkareklam)
      .AddOperation("World1", &Menuscript::World1)
      .AddOperation("World2", &Menuscript::World2)
      .AddOperation("World3", &Menuscript::World3)
      .AddOperation("World4", &Menuscript::World4)
      .AddOperation("Game1", &Menuscript::Game1)
      .AddOperation("Game2", &Menuscript::Game2)
      .AddOperation("Youtubelink", &Menuscript::Youtubelink)
      .AddOperation("Facebooklink", &Menuscript::Facebooklink)
      .AddOperation("JoinDiscord", &Menuscript::JoinDiscord)
      .AddOperation("Moregames", &Menuscript::Moregames)
      .AddOperation("CloseMoreGamesPanel", &Menuscript::CloseMoreGamesPanel);
}

// Worlds 1 to 4 are scene indices, with 0 being the main menu, so reordering the scene list
// changes what these buttons load.
void Menuscript::World1() { engine::Engine::Instance().LoadScene(1); }
void Menuscript::World2() { engine::Engine::Instance().LoadScene(2); }
void Menuscript::World3() { engine::Engine::Instance().LoadScene(3); }
void Menuscript::World4() { engine::Engine::Instance().LoadScene(4); }

void Menuscript::Game1() { OpenLink("/links/game1"); }
void Menuscript::Game2() { OpenLink("/links/game2"); }
void Menuscript::Facebooklink() { OpenLink("/links/socialPage"); }
void Menuscript::JoinDiscord() { OpenLink("/links/chatInvite"); }

void Menuscript::Youtubelink() {
  engine::Platform::OpenUrl(WithSubscribeRequest(engine::Settings::Text("/links/videoChannel")));
}

void Menuscript::Moregames() {
  // The two panels trade places; CloseMoreGamesPanel does the exact reverse, so the pair must be
  // changed together.
  SetShown(arkareklam, false);
  SetShown(MoreGamesPanel, true);
}

void Menuscript::CloseMoreGamesPanel() {
  SetShown(MoreGamesPanel, false);
  SetShown(arkareklam, true);
}

}  // namespace game
