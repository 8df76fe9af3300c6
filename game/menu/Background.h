#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gui/Rect.h"

namespace engine {
class Texture;
}

namespace game {

// A picture over the whole screen, behind the menus.
class Background : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> background;

  static engine::FieldTable Fields();

  void OnGUI() override;

  // The picture stretched over the screen without distortion, cropped evenly on its longer side.
  static void DrawBackground(engine::Texture* texture);
  // Where DrawBackground puts a picture of that size; none for a picture without pixels.
  static std::optional<engine::Rect> CoverRect(glm::ivec2 screen, glm::ivec2 picture);
};

}  // namespace game
