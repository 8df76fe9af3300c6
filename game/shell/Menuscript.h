#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

// The main menu's retained-UI buttons: the four worlds, the outside links and the more-games panel.
class Menuscript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MoreGamesPanel;
  engine::Ref<engine::GameObject> arkareklam;  // the menu's ad panel, hidden while MoreGamesPanel shows

  static engine::FieldTable Fields();

  void World1();
  void World2();
  void World3();
  void World4();
  void Game1();
  void Game2();
  void Youtubelink();
  void Facebooklink();
  void JoinDiscord();
  void Moregames();
  void CloseMoreGamesPanel();
};

}  // namespace game
