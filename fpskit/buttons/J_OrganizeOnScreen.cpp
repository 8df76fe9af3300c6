/*
 * Converts a fraction of the screen into a world position through the camera, and repeats this
 * only when the screen size differs from the one last used.
 */
#include "fpskit/buttons/J_OrganizeOnScreen.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"

namespace fpskit {

engine::FieldTable J_OrganizeOnScreen::Fields() {
  return engine::FieldTable()
      .Add("xPercent", &J_OrganizeOnScreen::xPercent)
      .Add("yPercent", &J_OrganizeOnScreen::yPercent)
      .Add("length", &J_OrganizeOnScreen::length)
      .Add("cam", &J_OrganizeOnScreen::cam)
      .Add("tran", &J_OrganizeOnScreen::tran)
      .Add("scrnX", &J_OrganizeOnScreen::scrnX)
      .Add("scrnY", &J_OrganizeOnScreen::scrnY);
}

// Zeroing the stored size discards values loaded from the scene, so the first Update places the
// object.
void J_OrganizeOnScreen::Awake() {
  tran = &transform();
  scrnX = scrnY = 0.0f;
}

void J_OrganizeOnScreen::Update() {
  const glm::vec2 screen(engine::Screen::Size());
  // Without a camera the size is not recorded, so placement happens once one is set.
  if (!cam || (screen.x == scrnX && screen.y == scrnY)) return;
  tran->SetPosition(cam->ScreenPointToWorldPoint({xPercent * screen.x, yPercent * screen.y, length}));
  scrnX = screen.x;
  scrnY = screen.y;
}

}  // namespace fpskit
