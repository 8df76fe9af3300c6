/*
 * Lays text out as textured glyph quads and supplies the mesh and material to draw them.
 * CurrentMesh compares the text and settings with those of the last build and calls Build only
 * when they differ. Build collects lines and quads in font pixels, then places them by anchor and
 * alignment and scales them to world units. CurrentMaterial should be asked after CurrentMesh,
 * since a build may change the atlas it takes its texture from.
 */
#include "engine/fx/TextMesh.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/gfx/Shader.h"
#include "engine/gui/FontField.h"

namespace engine {
namespace {
// The block's left edge and top, in pixels from the origin, for a block of that size.
glm::vec2 BlockCorner(TextAnchor anchor, glm::vec2 size) {
  // Relies on the anchors being numbered from 0, row by row from UpperLeft: the remainder gives
  // the column, the quotient the row. MiddleRight is 5, so it takes across[2] and down[1]: the
  // block ends at the origin and is centred on it vertically.
  const int i = static_cast<int>(anchor);
  const float across[3] = {0.0f, -0.5f * size.x, -size.x};
  const float down[3] = {0.0f, 0.5f * size.y, size.y};
  return {across[i % 3], down[i / 3]};
}

// Shift of a line from the block's left edge: a 60-pixel line in a 100-pixel block moves 20 when
// centred, 40 when right-aligned.
float LineOffset(TextAlignment alignment, float blockWidth, float lineWidth) {
  if (alignment == TextAlignment::Center) return 0.5f * (blockWidth - lineWidth);
  if (alignment == TextAlignment::Right) return blockWidth - lineWidth;
  return 0.0f;
}
}  // namespace

FieldTable TextMesh::Fields() {
  return FieldTable()
      .Add("text", &TextMesh::text)
      .Add("characterSize", &TextMesh::characterSize, 0.0, 1.0e6)
      .Add("fontSize", &TextMesh::fontSize, 0, 256)
      .AddEnum("anchor", &TextMesh::anchor,
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}})
      .AddEnum("alignment", &TextMesh::alignment,
               {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}})
      .Add("color", &TextMesh::color)
      .Add("font", &TextMesh::font);
}

glm::mat4 TextMesh::ModelMatrix() const { return transform().LocalToWorld(); }

TextMesh::Settings TextMesh::Current() const {
  return {characterSize, fontSize, anchor, alignment, color, font, GlyphAtlas::Version()};
}

Mesh* TextMesh::CurrentMesh() {
  // built_ is empty until the first build, so the first call always builds. The atlas version is
  // among the settings, so a change there also refreshes the quads.
  if (!built_ || !(*built_ == Current()) || builtText_ != text) Build();
  return &mesh_;
}

void TextMesh::Build() {
  // Laying out may bake the face, which changes the atlas's version: take the settings after it.
  const float size = static_cast<float>(fontSize);
  const float lineHeight = GlyphAtlas::LineHeight(font, size);
  quads_.clear();
  lines_.clear();
  // The <= gives empty text, or text ending in a newline, a last empty line that still counts
  // towards the block's height. For "a\nb" start goes 0, 2, 4 and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // The index is taken before LayoutLine appends this line's quads, so it marks where they
    // begin.
    lines_.push_back({quads_.size(), 0.0f});
    lines_.back().width = GlyphAtlas::LayoutLine(font, size, std::string_view(text).substr(start, end - start), quads_);
    start = end + 1;
  }
  float blockWidth = 0.0f;
  for (const Line& line : lines_) blockWidth = std::max(blockWidth, line.width);
  const glm::vec2 corner = BlockCorner(anchor, {blockWidth, lineHeight * static_cast<float>(lines_.size())});

  MeshStreams s = mesh_.TakeStreams();  // refilled in place: the streams' storage is reused
  const size_t n = quads_.size();
  s.positions.resize(4 * n);
  s.uv.resize(4 * n);
  s.colors.assign(4 * n, Color32::FromVec4(color));
  s.subMeshes.resize(1);
  std::vector<uint32_t>& indices = s.subMeshes[0];
  indices.resize(6 * n);
  constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (size_t l = 0; l < lines_.size(); ++l) {
    // A line's quads end where the next line's begin; an empty line has both equal and draws
    // nothing.
    const size_t last = l + 1 < lines_.size() ? lines_[l + 1].firstQuad : n;
    const glm::vec2 pen =
        corner + glm::vec2(LineOffset(alignment, blockWidth, lines_[l].width), -lineHeight * static_cast<float>(l));
    for (size_t q = lines_[l].firstQuad; q < last; ++q) {
      const GlyphAtlas::Quad& quad = quads_[q];
      const glm::vec2 min = (pen + quad.min) * characterSize, max = (pen + quad.max) * characterSize;
      // Clockwise as seen looking along +z.
      s.positions[4 * q + 0] = {min.x, min.y, 0.0f};
      s.positions[4 * q + 1] = {min.x, max.y, 0.0f};
      s.positions[4 * q + 2] = {max.x, max.y, 0.0f};
      s.positions[4 * q + 3] = {max.x, min.y, 0.0f};
      s.uv[4 * q + 0] = quad.uvMin;
      s.uv[4 * q + 1] = {quad.uvMin.x, quad.uvMax.y};
      s.uv[4 * q + 2] = quad.uvMax;
      s.uv[4 * q + 3] = {quad.uvMax.x, quad.uvMin.y};
      // Two triangles share the diagonal from corner 0 to 2; quad 2 gets 8, 9, 10, 8, 10, 11.
      for (size_t k = 0; k < 6; ++k) indices[6 * q + k] = static_cast<uint32_t>(4 * q + kQuad[k]);
    }
  }
  mesh_.SetVertices(std::move(s.positions));
  mesh_.SetUv(std::move(s.uv));
  mesh_.SetColors(std::move(s.colors));
  mesh_.SetTriangles(std::move(indices));
  built_ = Current();
  builtText_ = text;
}

Material* TextMesh::CurrentMaterial() {
  if (!material_) {
    material_ = std::make_shared<Material>(Shader::Load("Unlit"), "Text");
    material_->SetBlend(BlendMode::Alpha);
  }
  // Compared on every call, so the material follows the atlas when its texture object is replaced.
  if (std::shared_ptr<Texture> atlas = GlyphAtlas::GetTexture(); material_->MainTexture() != atlas)
    material_->SetMainTexture(std::move(atlas));
  return material_.get();
}

}  // namespace engine
