/*
 * Turns tile indices into texture rectangles and lists the fields that a text import can set.
 */
#include "blocks/Atlas.h"

namespace blocks {

std::shared_ptr<engine::Texture> Atlas::GetTexture() const { return material_ ? material_->MainTexture() : nullptr; }

// In a 16 x 16 atlas, tile 35 is row 2, column 3, so the result is x = 0.1875, y = 0.125 with
// sides of 0.0625.
engine::Rect Atlas::ToRect(int pos) const {
  const int row = pos / width_;
  const int column = pos - row * width_;
  const float tileWidth = 1.0f / static_cast<float>(width_);
  const float tileHeight = 1.0f / static_cast<float>(height_);
  return {tileWidth * static_cast<float>(column), tileHeight * static_cast<float>(row), tileWidth, tileHeight};
}

std::string Atlas::ToString() const { return material_ ? material_->Name() : "Null"; }

// The table names the members, not the setters, so the raise to 1 in SetWidth and SetHeight does
// not apply here; the importer checks the range itself.
engine::FieldTable Atlas::Fields() {
  return engine::FieldTable()
      .Add("material", &Atlas::material_)
      .Add("width", &Atlas::width_)
      .Add("height", &Atlas::height_)
      .Add("alpha", &Atlas::alpha_);
}

}  // namespace blocks
