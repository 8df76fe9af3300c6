/*
 * Ties the names used in scene files to C++ component types. RegisterAllComponents runs the
 * registration function of each module in turn and ends with RegisterGameComponents, which lists
 * this namespace's types one by one. A scene can name these types only once the calls have run, so
 * they belong before scene loading.
 */
#include "game/GameRegistration.h"

#include "blocks/BlocksRegistration.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/FxRegistration.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "game/edit/BlockMarker.h"
#include "game/edit/Builder.h"
#include "game/inventory/InventoryGUI.h"
#include "game/menu/Background.h"
#include "game/menu/GameSetup.h"
#include "game/menu/MainMenu.h"
#include "game/menu/StartGameMenu.h"
#include "game/menu/WaterSimple.h"
#include "game/menu/loopScale.h"
#include "game/shell/ExitButton.h"
#include "game/shell/ExitGameButton.h"
#include "game/shell/KitMenu.h"
#include "game/shell/Menuscript.h"
#include "game/shell/PromoExitGame.h"
#include "game/shell/PromoMoregame.h"
#include "game/shell/PromoNativeFullscreen.h"
#include "game/shell/PromoTest.h"
#include "game/shell/ReklamTamEkran.h"
#include "game/shell/ShareYap.h"
#include "game/shell/UIManager.h"
#include "game/state/GameGUI.h"
#include "game/state/GameStateManager.h"
#include "game/state/PauseGUI.h"
#include "game/view/Atmosphere.h"
#include "game/viewer/BackdropQuad.h"
#include "game/viewer/BlockSetChooser.h"
#include "game/viewer/BlockSetViewer.h"
#include "game/viewer/Trackball.h"
#include "player/PlayerRegistration.h"
#include "render/RenderRegistration.h"
#include "world/WorldRegistration.h"

namespace game {

// To add a component, include its header above and add a line here. The template argument picks
// the type and the string is the name that scenes use; the compiler checks the first but not the
// second, so a misspelled string still compiles. Renaming a class does not touch its string, so
// scenes keep working with the old name until the string is changed too.
void RegisterGameComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<MainMenu>("MainMenu");
  ComponentTypes::Register<StartGameMenu>("StartGameMenu");
  ComponentTypes::Register<Background>("Background");
  ComponentTypes::Register<GameSetup>("GameSetup");
  ComponentTypes::Register<GameStateManager>("GameStateManager");
  ComponentTypes::Register<GameGUI>("GameGUI");
  ComponentTypes::Register<PauseGUI>("PauseGUI");
  ComponentTypes::Register<InventoryGUI>("InventoryGUI");
  ComponentTypes::Register<Builder>("Builder");
  ComponentTypes::Register<BlockMarker>("BlockMarker");
  ComponentTypes::Register<Atmosphere>("Atmosphere");
  // The string keeps the class's lower-case initial, so it still equals the class name.
  ComponentTypes::Register<loopScale>("loopScale");
  ComponentTypes::Register<WaterSimple>("WaterSimple");
  ComponentTypes::Register<BlockSetChooser>("BlockSetChooser");
  ComponentTypes::Register<BlockSetViewer>("BlockSetViewer");
  ComponentTypes::Register<Trackball>("Trackball");
  ComponentTypes::Register<BackdropQuad>("BackdropQuad");
  ComponentTypes::Register<ShareYap>("ShareYap");
  ComponentTypes::Register<Menuscript>("Menuscript");
  ComponentTypes::Register<KitMenu>("KitMenu");
  ComponentTypes::Register<ExitGameButton>("ExitGameButton");
  ComponentTypes::Register<UIManager>("UIManager");
  ComponentTypes::Register<ReklamTamEkran>("ReklamTamEkran");
  ComponentTypes::Register<ExitButton>("ExitButton");
  // No header included above bears this name: the type comes in through one of the others.
  ComponentTypes::Register<Promo>("Promo");
  ComponentTypes::Register<PromoExitGame>("PromoExitGame");
  ComponentTypes::Register<PromoMoregame>("PromoMoregame");
  ComponentTypes::Register<PromoTest>("PromoTest");
  ComponentTypes::Register<PromoNativeFullscreen>("PromoNativeFullscreen");
}

void RegisterAllComponents() {
  // The other modules keep their own lists behind these functions, so a new engine or world
  // component is added there, not here.
  engine::RegisterGfxComponents();
  engine::RegisterAnimComponents();
  engine::RegisterAudioComponents();
  engine::RegisterFxComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterUiComponents();
  blocks::RegisterBlocks();
  world::RegisterWorldComponents();
  render::RegisterRenderComponents();
  player::RegisterPlayerComponents();
  RegisterGameComponents();
}

}  // namespace game
