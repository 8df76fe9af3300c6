/*
 * Draws one picture behind the menus, scaled until it covers the screen, with the overhang falling
 * outside the edges.
 */
#include "game/menu/Background.h"

#include <algorithm>

#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"

namespace game {

engine::FieldTable Background::Fields() { return engine::FieldTable().Add("background", &Background::background); }

void Background::OnGUI() {
  engine::Gui::SetDepth(0);
  DrawBackground(background.get());
}

void Background::DrawBackground(engine::Texture* texture) {
  if (!texture) return;
  const glm::ivec2 screen(engine::Screen::Width(), engine::Screen::Height());
  if (const auto rect = CoverRect(screen, {texture->Width(), texture->Height()}))
    engine::Gui::DrawTexture(*rect, texture);
}

std::optional<engine::Rect> Background::CoverRect(glm::ivec2 screen, glm::ivec2 picture) {
  // Also keeps the divisions below away from zero.
  if (picture.x <= 0 || picture.y <= 0) return std::nullopt;
  const glm::vec2 w(picture);
  // The larger ratio wins, so neither side falls short. A 1000 x 1000 picture on a 1920 x 1080
  // screen gets max(1.92, 1.08) = 1.92, giving a 1920 x 1920 rectangle at (0, -420).
  const float s = std::max(screen.x / w.x, screen.y / w.y);
  return engine::Rect{static_cast<float>(screen.x / 2) - s * w.x * 0.5f,
                      static_cast<float>(screen.y / 2) - s * w.y * 0.5f, s * w.x, s * w.y};
}

}  // namespace game
