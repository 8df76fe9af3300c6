/*
 * Pins down what single blocks report: light range, solid and fluid flags, texture quads and
 * rectangles, face rotation and preview clicks. Tests that need textures import a short block-set
 * text, because a block gets its atlas, and with it non-zero coordinates, when it is initialised
 * against a set. Expected quads are then built with the block's own ToTexCoords, which one test
 * checks against written-out numbers. The preview test works through the shared current GUI event.
 */
#include <gtest/gtest.h>

#include "blocks/Atlas.h"
#include "blocks/Block.h"
#include "blocks/BlockTestSupport.h"
#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/gui/GuiEvent.h"

namespace {

using blocks::Block;
using blocks::CubeBlock;
using blocks::CubeFace;
using blocks::TexCoords;
using blocks_test::Imported;
using blocks_test::SetText;
using world::BlockDirection;

// The width and height of one tile in texture coordinates, for an atlas of 16 by 16 tiles.
constexpr float kSixteenth = 1 / 16.0f;

TEST(BlockTest, SetLightClampsToTheLightRange) {
  const std::pair<int, int> cases[] = {{20, 15}, {-3, 0}, {0, 0}, {15, 15}, {7, 7}};
  for (const auto& [given, stored] : cases) {
    CubeBlock block;
    block.SetLight(given);
    EXPECT_EQ(block.GetLight(), stored) << given;
  }
}

TEST(BlockTest, ShapesAnswerSolidAndFluid) {
  EXPECT_TRUE(blocks::CubeBlock().IsSolid());
  EXPECT_TRUE(blocks::CactusBlock().IsSolid());
  EXPECT_FALSE(blocks::CrossBlock().IsSolid());
  EXPECT_FALSE(blocks::FluidBlock().IsSolid());
  EXPECT_TRUE(blocks::FluidBlock().IsFluid());
  EXPECT_FALSE(blocks::CubeBlock().IsFluid());
  EXPECT_FALSE(blocks::CrossBlock().IsFluid());
  EXPECT_FALSE(blocks::CactusBlock().IsFluid());
}

TEST(BlockTest, QuadsListBottomRightTopRightTopLeftBottomLeft) {
  const auto set = Imported(SetText("<Atlas/>", "<CubeBlock><front>17</front></CubeBlock>"));
  const Block& block = *set->GetBlock(0);
  const TexCoords tile0 = block.ToTexCoords(0);
  EXPECT_EQ(tile0, (TexCoords{{{kSixteenth, 0}, {kSixteenth, kSixteenth}, {0, kSixteenth}, {0, 0}}}));
  // Tile numbers run along a row first: 17 is 1 * 16 + 1, so column 1 and row 1, and the quad
  // spans 1/16 to 2/16 both ways. Index 3 holds the smallest corner and index 1 the largest, an
  // order the test of the shipped sets reads by index.
  const TexCoords tile17 = block.ToTexCoords(17);
  EXPECT_EQ(tile17, (TexCoords{{{2 * kSixteenth, kSixteenth},
                                {2 * kSixteenth, 2 * kSixteenth},
                                {kSixteenth, 2 * kSixteenth},
                                {kSixteenth, kSixteenth}}}));
  EXPECT_EQ(block.GetPreviewFace(), block.ToRect(17));
}

TEST(BlockTest, WithoutAnAtlasEverythingIsZeroAndAlphaKeepsItsValue) {
  const auto set = Imported(SetText("<Atlas/>", "<CubeBlock><front>5</front></CubeBlock>"));
  // The set hands out const blocks, so the test changes a copy. Its atlas ID 3 matches nothing in
  // a set with one atlas, and Init leaves the atlas null.
  auto block = std::make_shared<CubeBlock>(static_cast<const CubeBlock&>(*set->GetBlock(0)));
  block->SetAtlasID(3);
  block->SetAlpha(true);
  block->Init(*set);
  EXPECT_EQ(block->GetAtlas(), nullptr);
  EXPECT_EQ(block->GetTexture(), nullptr);
  EXPECT_EQ(block->ToRect(5), engine::Rect{});
  EXPECT_EQ(block->GetPreviewFace(), engine::Rect{});
  EXPECT_EQ(block->GetFaceUV(CubeFace::Front, BlockDirection::Z_PLUS), TexCoords{});
  // Init takes alpha from an atlas, so without one the true set above stays.
  EXPECT_TRUE(block->IsAlpha());
}

TEST(BlockTest, InitTakesTheAtlasAlphaWhateverTheBlockSaid) {
  struct Case {
    const char* atlasAlpha;
    const char* blockAlpha;
    bool expected;
  };
  // The result equals the first column in all four combinations; the block's own alpha element has
  // no effect once an atlas is found.
  const Case cases[] = {
      {"False", "True", false}, {"True", "False", true}, {"True", "True", true}, {"False", "False", false}};
  for (const Case& c : cases) {
    const auto set = Imported(SetText(engine::Cat("<Atlas><alpha>", c.atlasAlpha, "</alpha></Atlas>"),
                                      engine::Cat("<FluidBlock><alpha>", c.blockAlpha, "</alpha></FluidBlock>")));
    EXPECT_EQ(set->GetBlock(0)->IsAlpha(), c.expected) << c.atlasAlpha << " " << c.blockAlpha;
    EXPECT_EQ(set->GetBlock(0)->GetAtlas(), set->GetAtlas(0));
  }
}

TEST(BlockTest, FaceRotationFollowsTheBlockDirection) {
  using F = CubeFace;
  // The order matters: each entry is one quarter turn on from the one before, and the table
  // columns follow it.
  const BlockDirection directions[] = {BlockDirection::Z_PLUS, BlockDirection::X_PLUS, BlockDirection::Z_MINUS,
                                       BlockDirection::X_MINUS};
  // Row: world face drawn; column: the block's direction; entry: the block face whose tile shows.
  const std::pair<F, std::array<F, 4>> table[] = {
      {F::Front, {F::Front, F::Left, F::Back, F::Right}}, {F::Right, {F::Right, F::Front, F::Left, F::Back}},
      {F::Back, {F::Back, F::Right, F::Front, F::Left}},  {F::Left, {F::Left, F::Back, F::Right, F::Front}},
      {F::Top, {F::Top, F::Top, F::Top, F::Top}},         {F::Bottom, {F::Bottom, F::Bottom, F::Bottom, F::Bottom}},
  };
  for (const auto& [face, row] : table)
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(CubeBlock::TransformFace(face, directions[d]), row[d])
          << "face " << static_cast<int>(face) << " direction " << d;
}

TEST(BlockTest, ACubeFacingXPlusShowsItsFrontOnPlusX) {
  const auto set = Imported(
      SetText("<Atlas/>",
              "<CubeBlock><front>1</front><back>2</back><right>3</right><left>4</left><top>5</top><bottom>6</bottom>"
              "</CubeBlock>"));
  const auto& cube = static_cast<const CubeBlock&>(*set->GetBlock(0));
  // The pairs follow the X_PLUS column of the table above: the world's Right face takes the
  // block's front, tile 1, and its Front face the block's left, tile 4.
  const std::pair<CubeFace, int> shown[] = {{CubeFace::Right, 1}, {CubeFace::Left, 2}, {CubeFace::Front, 4},
                                            {CubeFace::Back, 3},  {CubeFace::Top, 5},  {CubeFace::Bottom, 6}};
  for (const auto& [face, tile] : shown)
    EXPECT_EQ(cube.GetFaceUV(face, BlockDirection::X_PLUS), cube.ToTexCoords(tile)) << static_cast<int>(face);
  EXPECT_EQ(cube.GetFaceUV(CubeFace::Front, BlockDirection::Z_PLUS), cube.ToTexCoords(1));
}

TEST(BlockTest, OtherShapesTakeTheirQuadsFromTheirTiles) {
  const auto set = Imported(SetText("<Atlas/>",
                                    "<CactusBlock><side>1</side><top>2</top><bottom>3</bottom></CactusBlock>"
                                    "<CrossBlock><face>4</face></CrossBlock><FluidBlock><face>5</face></FluidBlock>"));
  // static_cast is unchecked, so the casts here must match the order of the elements in the text:
  // cactus, cross, fluid.
  const auto& cactus = static_cast<const blocks::CactusBlock&>(*set->GetBlock(0));
  for (const CubeFace side : {CubeFace::Front, CubeFace::Back, CubeFace::Right, CubeFace::Left})
    EXPECT_EQ(*cactus.GetFaceUV(side), cactus.ToTexCoords(1));
  EXPECT_EQ(*cactus.GetFaceUV(CubeFace::Top), cactus.ToTexCoords(2));
  EXPECT_EQ(*cactus.GetFaceUV(CubeFace::Bottom), cactus.ToTexCoords(3));
  // A cactus returns a pointer, so a value outside the six faces can be answered with null.
  EXPECT_EQ(cactus.GetFaceUV(static_cast<CubeFace>(6)), nullptr);
  EXPECT_EQ(cactus.GetPreviewFace(), cactus.ToRect(1));

  const auto& cross = static_cast<const blocks::CrossBlock&>(*set->GetBlock(1));
  EXPECT_EQ(cross.GetFaceUV(), cross.ToTexCoords(4));
  EXPECT_EQ(cross.GetPreviewFace(), cross.ToRect(4));
  const auto& fluid = static_cast<const blocks::FluidBlock&>(*set->GetBlock(2));
  EXPECT_EQ(fluid.GetFaceUV(), fluid.ToTexCoords(5));
  EXPECT_EQ(fluid.GetPreviewFace(), fluid.ToRect(5));
}

class DrawPreviewTest : public testing::Test {
 protected:
  // GuiEvent::Current() outlives the test, so the last case's event must not be left for whatever
  // test runs next.
  void TearDown() override { engine::GuiEvent::Current() = engine::GuiEvent{}; }
};

TEST_F(DrawPreviewTest, ReportsOnlyAPressInsideTheRectangle) {
  struct Case {
    engine::GuiEventType type;
    glm::vec2 mouse;
    bool clicked;
  };
  // The rectangle covers x from 10 up to 42 and y from 20 up to 52. Its first corner counts as
  // inside and the opposite one, 42,52, as outside, so rectangles laid edge to edge don't share a
  // click.
  const Case cases[] = {
      {engine::GuiEventType::MouseDown, {15, 25}, true},  {engine::GuiEventType::MouseDown, {10, 20}, true},
      {engine::GuiEventType::MouseDown, {50, 25}, false}, {engine::GuiEventType::MouseDown, {42, 52}, false},
      {engine::GuiEventType::Repaint, {15, 25}, false},   {engine::GuiEventType::Layout, {15, 25}, false},
      {engine::GuiEventType::KeyDown, {15, 25}, false},   {engine::GuiEventType::MouseUp, {15, 25}, false},
      {engine::GuiEventType::Used, {15, 25}, false},
  };
  const engine::Rect position{10, 20, 32, 32};
  CubeBlock noAtlas;  // nothing to draw, yet clicks are still reported
  const auto set = Imported(SetText("<Atlas/>", "<CubeBlock/>"));
  for (const Block* block : {static_cast<const Block*>(&noAtlas), set->GetBlock(0)})
    for (const Case& c : cases) {
      engine::GuiEvent& event = engine::GuiEvent::Current();
      // Starting from a fresh event keeps anything the previous call changed out of this case.
      event = engine::GuiEvent{};
      event.type = c.type;
      event.mousePosition = c.mouse;
      EXPECT_EQ(block->DrawPreview(position), c.clicked)
          << static_cast<int>(c.type) << " at " << c.mouse.x << "," << c.mouse.y;
    }
}

}  // namespace
