#pragma once
#include <memory>

#include "engine/ui/UIElement.h"

namespace engine {

class Texture;

// A texture stretched over its rectangle.
class UIImage : public UIElement {
 public:
  std::shared_ptr<Texture> texture;

  static FieldTable Fields();
  void Draw(const Rect& rect, float scale) override;
};

}  // namespace engine
