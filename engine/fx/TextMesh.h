#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/gfx/GeneratedMesh.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gui/Font.h"
#include "engine/gui/GlyphAtlas.h"
#include "engine/gui/TextAnchor.h"

namespace engine {

// Where each line sits across the block's width.
enum class TextAlignment { Left, Center, Right };

// Text in the world: one quad per glyph of the GUI's baked font, laid out in its object's x-y plane
// (x right, y up) and read by a viewer looking along the object's forward; depth-tested and
// alpha-blended. Lines are broken at '\n'; a line is the font's size high and the block is as wide
// as its widest line. One font pixel is `characterSize` world units (before the object's scale).
// The mesh is rebuilt only when a setting changes (or the GUI bakes a face, which moves the glyphs),
// reusing its storage, so text changed every frame does not grow memory.
class TextMesh : public GeneratedMesh {
 public:
  std::string text;
  float characterSize = 0.01f;  // world units per font pixel
  int fontSize = 0;             // pixels; 0: the font's own size
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  glm::vec4 color{1.0f};
  Font font;

  static FieldTable Fields();

  Mesh* CurrentMesh() override;
  Material* CurrentMaterial() override;
  glm::mat4 ModelMatrix() const override;

 private:
  // Everything but the text the mesh was built from.
  struct Settings {
    float characterSize;
    int fontSize;
    TextAnchor anchor;
    TextAlignment alignment;
    glm::vec4 color;
    Font font;
    unsigned atlasVersion;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  void Build();

  std::optional<Settings> built_;
  std::string builtText_;
  Mesh mesh_;
  std::shared_ptr<Material> material_;
  // Kept for their capacity.
  struct Line {
    size_t firstQuad;
    float width;
  };
  std::vector<Line> lines_;
  std::vector<GlyphAtlas::Quad> quads_;
};

}  // namespace engine
