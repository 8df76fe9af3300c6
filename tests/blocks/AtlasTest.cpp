/*
 * Checks how an Atlas turns a tile number into a texture rectangle, and where its texture and name
 * come from. Rectangles are in fractions of the whole sheet, so a tile's size is one over each
 * tile count.
 */
#include <gtest/gtest.h>

#include "blocks/Atlas.h"
#include "engine/gfx/Material.h"

namespace {

using blocks::Atlas;
using engine::Rect;

struct RectCase {
  int width, height, pos;
  Rect expected;
};

TEST(AtlasTest, TileRectanglesStartAtTheBottomLeftAndRunAlongRowsUpward) {
  // In the 8x4 case tile 9 is column 9 % 8 = 1 and row 9 / 8 = 1, which gives x = 1/8 and y = 1/4.
  const RectCase cases[] = {
      {16, 16, 0, {0, 0, 1 / 16.0f, 1 / 16.0f}},
      {16, 16, 17, {1 / 16.0f, 1 / 16.0f, 1 / 16.0f, 1 / 16.0f}},
      {16, 16, 255, {15 / 16.0f, 15 / 16.0f, 1 / 16.0f, 1 / 16.0f}},
      {16, 16, 16, {0, 1 / 16.0f, 1 / 16.0f, 1 / 16.0f}},  // first of the second row, not last of the first
      {16, 16, 15, {15 / 16.0f, 0, 1 / 16.0f, 1 / 16.0f}},
      {8, 4, 9, {0.125f, 0.25f, 0.125f, 0.25f}},
      {16, 16, 256, {0, 1, 1 / 16.0f, 1 / 16.0f}},          // not limited to the atlas
      {16, 16, -1, {-1 / 16.0f, 0, 1 / 16.0f, 1 / 16.0f}},  // the row truncates toward zero
  };
  for (const RectCase& c : cases) {
    Atlas atlas;
    atlas.SetWidth(c.width);
    atlas.SetHeight(c.height);
    const Rect r = atlas.ToRect(c.pos);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " tile " << c.pos);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

TEST(AtlasTest, TileCountsBelowOneAreRaisedSoRectanglesStayFinite) {
  Atlas atlas;
  atlas.SetWidth(0);
  atlas.SetHeight(-4);
  EXPECT_EQ(atlas.GetWidth(), 1);
  EXPECT_EQ(atlas.GetHeight(), 1);
  // With one column, tile 3 is column 0 of row 3, a full sheet in size.
  EXPECT_EQ(atlas.ToRect(3), (Rect{0, 3, 1, 1}));
}

TEST(AtlasTest, TextureAndNameComeFromTheMaterial) {
  Atlas atlas;
  EXPECT_EQ(atlas.GetTexture(), nullptr);
  EXPECT_EQ(atlas.ToString(), "Null");

  auto material = std::make_shared<engine::Material>(nullptr, "Stones");
  atlas.SetMaterial(material);
  EXPECT_EQ(atlas.GetTexture(), nullptr);  // a material without a texture
  EXPECT_EQ(atlas.ToString(), "Stones");

  auto texture = std::make_shared<engine::Texture>(1, 1, std::vector<engine::Color32>(1));
  // The texture arrives after SetMaterial, so an atlas that copied it there would still return
  // null.
  material->SetMainTexture(texture);
  EXPECT_EQ(atlas.GetTexture(), texture);
}

}  // namespace
