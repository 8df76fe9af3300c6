#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/TextMesh.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/GlyphAtlas.h"
#include "support/EngineFixture.h"

namespace {
using engine::Bounds;
using engine::Font;
using engine::GlyphAtlas;
using engine::Mesh;
using engine::TextAnchor;
using engine::TextMesh;

constexpr float kPixels = 32.0f;
constexpr float kCharacterSize = 0.01f;

class TextMeshTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterFxComponents();
    // The test stops here if the default font came back instead of the requested one. A fatal
    // failure in SetUp() keeps the test body from running, so nothing is measured with the wrong
    // glyphs.
    font_ = Font::Load(std::string(ARCHIPELAGO_ASSETS) + "/fonts/DejaVuSans-Bold.ttf", kPixels);
    ASSERT_FALSE(font_.IsDefault());
  }

  // The upper-left default puts the block's corner at the origin, so tests can compare coordinates
  // with widths and line heights directly. The scene owns the component; the reference is good
  // only while its object lives.
  TextMesh& Text(const std::string& text, TextAnchor anchor = TextAnchor::UpperLeft) {
    auto& mesh = engine::GameObject::Create("label").AddComponent<TextMesh>();
    mesh.text = text;
    mesh.font = font_;
    mesh.characterSize = kCharacterSize;
    mesh.anchor = anchor;
    return mesh;
  }
  // The world-space width the GUI measures for one line.
  float Width(const std::string& line) const { return font_.Measure(line, kPixels).x * kCharacterSize; }

  // Quad q's corners: lower left and upper right.
  static glm::vec3 QuadMin(const Mesh& m, size_t q) { return m.Vertices()[4 * q]; }
  // Each glyph takes four vertices in a row, with corner 2 diagonally across from corner 0. Quad 1
  // covers vertices 4 to 7, so its upper right is vertex 6.
  static glm::vec3 QuadMax(const Mesh& m, size_t q) { return m.Vertices()[4 * q + 2]; }

  // Used both by the labels and by Width(), so that the layout and the expected widths rest on the
  // same glyph metrics.
  Font font_;
};

TEST_F(TextMeshTest, AStringGivesOneQuadPerInkedGlyphLeftToRight) {
  const Mesh& mesh = *Text("Hi 1").CurrentMesh();
  ASSERT_EQ(mesh.VertexCount(), 12);  // the space has no ink
  EXPECT_EQ(mesh.GetTriangles().size(), 18u);
  for (size_t q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    const glm::vec3 min = QuadMin(mesh, q), max = QuadMax(mesh, q);
    EXPECT_LT(min.x, max.x);
    EXPECT_LT(min.y, max.y);
    EXPECT_EQ(min.z, 0.0f);
    if (q > 0) {
      // The quads are numbered without the space, so quad 2 is the '1' and its left edge is
      // compared with that of the 'i'.
      EXPECT_GT(min.x, QuadMin(mesh, q - 1).x);
    }
    // Inside the line's box: below the top, within the measured width, above one line down.
    EXPECT_GE(min.x, -1e-4f);
    EXPECT_LE(max.x, Width("Hi 1") + 1e-4f);
    EXPECT_LE(max.y, 1e-4f);
    EXPECT_GE(min.y, -kPixels * kCharacterSize);
    const glm::vec2 uvMin = mesh.Uv()[4 * q], uvMax = mesh.Uv()[4 * q + 2];
    // Both coordinates grow along with x and y of the corners, so a glyph is neither mirrored nor
    // upside down.
    EXPECT_LT(uvMin.x, uvMax.x);
    EXPECT_LT(uvMin.y, uvMax.y);
    EXPECT_GE(uvMin.x, 0.0f);
    EXPECT_LE(uvMax.y, 1.0f);
  }
  EXPECT_NEAR(QuadMin(mesh, 0).y, QuadMin(mesh, 2).y, 0.02f);  // 'H' and '1' stand on the baseline
}

// The texture coordinates find the glyph's own ink the right way up: a 'T' has its bar at the top.
TEST_F(TextMeshTest, TextureCoordinatesFindTheGlyphUpright) {
  const Mesh& mesh = *Text("T").CurrentMesh();
  ASSERT_EQ(mesh.VertexCount(), 4);
  const std::shared_ptr<engine::Texture> atlas = GlyphAtlas::GetTexture();
  ASSERT_NE(atlas, nullptr);
  const glm::vec2 uvMin = mesh.Uv()[0], uvMax = mesh.Uv()[2];
  // Takes fractions of the glyph's quad, counted from its lower left, and reads the texel they
  // fall on: (0.5, 0.15) is the middle of the glyph close to its foot.
  const auto alphaAt = [&](float u, float v) {
    const glm::vec2 uv = glm::mix(uvMin, uvMax, glm::vec2(u, v));
    return atlas->GetPixel(static_cast<int>(uv.x * atlas->Width()), static_cast<int>(uv.y * atlas->Height())).a;
  };
  EXPECT_GT(alphaAt(0.15f, 0.92f), 200);  // the bar's left end, near the top
  EXPECT_LT(alphaAt(0.15f, 0.15f), 20);   // below it, beside the stem
  EXPECT_GT(alphaAt(0.5f, 0.15f), 200);   // the stem
}

TEST_F(TextMeshTest, AnchorsPlaceTheBlockAroundTheOrigin) {
  const std::string text = "Ammo\n30";
  const Bounds reference = Text(text).CurrentMesh()->GetBounds();
  // "Ammo" is the wider of the two lines and so sets the block's width; two lines of 0.32 make it
  // 0.64 high.
  const float width = Width("Ammo"), height = 2 * kPixels * kCharacterSize;
  struct Case {
    TextAnchor anchor;
    float dx, dy;  // the block's shift from the upper-left anchor, in widths and heights
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, -0.5f, 0},     {TextAnchor::UpperRight, -1, 0},
      {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, -0.5f, 0.5f}, {TextAnchor::MiddleRight, -1, 0.5f},
      {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerCenter, -0.5f, 1},     {TextAnchor::LowerRight, -1, 1},
  };
  // A positive dy raises the block. MiddleCenter, for instance, moves it left by half of its width
  // and up by 0.32, and LowerLeft lifts it by the full 0.64 so that it stands on the origin.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const Bounds bounds = Text(text, c.anchor).CurrentMesh()->GetBounds();
    const glm::vec3 shift(c.dx * width, c.dy * height, 0);
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_NEAR(bounds.min[axis], reference.min[axis] + shift[axis], 1e-4f);
      EXPECT_NEAR(bounds.max[axis], reference.max[axis] + shift[axis], 1e-4f);
    }
  }
  // The upper-left block hangs below and right of the origin (ink may overhang the pen by a pixel).
  EXPECT_GE(reference.min.x, -kCharacterSize);
  EXPECT_LE(reference.max.y, 1e-4f);
  EXPECT_GE(reference.min.y, -height);
}

TEST_F(TextMeshTest, LinesBreakDownwardAndAlignAcrossTheBlock) {
  struct Case {
    engine::TextAlignment alignment;
    float offset;  // of the short lines from where they sit left-aligned, in the difference of the widths
  };
  const float difference = Width("WWW") - Width("i");
  float left = 0.0f;
  // The left-aligned case has to come first, because it records the x that the other two offsets
  // are measured from.
  for (const Case c : {Case{engine::TextAlignment::Left, 0}, Case{engine::TextAlignment::Center, 0.5f},
                       Case{engine::TextAlignment::Right, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    TextMesh& text = Text("i\nWWW\ni");
    text.alignment = c.alignment;
    const Mesh& mesh = *text.CurrentMesh();
    ASSERT_EQ(mesh.VertexCount(), 5 * 4);
    // Quad 0 is the first 'i', quads 1 to 3 are the row of 'W' and quad 4 is the last 'i'.
    // Centred, each 'i' moves right by half the difference of the widths; right-aligned, by all of
    // it.
    const glm::vec3 first = QuadMin(mesh, 0), last = QuadMin(mesh, 4);
    EXPECT_NEAR(last.y, first.y - 2 * kPixels * kCharacterSize, 1e-4f);  // two lines down
    EXPECT_NEAR(last.x, first.x, 1e-4f);
    if (c.alignment == engine::TextAlignment::Left) left = first.x;
    EXPECT_NEAR(first.x - left, c.offset * difference, 1e-4f);
    EXPECT_GE(QuadMin(mesh, 1).x, -1e-4f);  // the widest line spans the block
  }
}

TEST_F(TextMeshTest, EmptyTextHasNoQuadsAndChangesRebuild) {
  TextMesh& text = Text("");
  EXPECT_EQ(text.CurrentMesh()->VertexCount(), 0);
  text.text = "12";
  EXPECT_EQ(text.CurrentMesh()->VertexCount(), 8);
  // Kept as a number, because the later calls rebuild the mesh and its bounds change with it.
  const float small = text.CurrentMesh()->GetBounds().Size().x;
  // Width goes with fontSize times characterSize: doubling the first doubles the width, and
  // halving the second then brings it back to where it was.
  text.fontSize = 64;
  EXPECT_NEAR(text.CurrentMesh()->GetBounds().Size().x, 2 * small, 0.1f * small);
  text.characterSize = kCharacterSize / 2;
  EXPECT_NEAR(text.CurrentMesh()->GetBounds().Size().x, small, 0.1f * small);
  text.color = {1, 0, 0, 1};
  EXPECT_EQ(text.CurrentMesh()->Colors()[0], (engine::Color32{255, 0, 0, 255}));
  text.text = "";
  EXPECT_EQ(text.CurrentMesh()->VertexCount(), 0);
}

// An ammunition counter changes every frame: the mesh's storage settles at the longest text and stays.
TEST_F(TextMeshTest, TextChangedEveryFrameKeepsItsStorage) {
  // Three digits are the longest text that the loop below produces, so the storage has its final
  // size before the capacity is recorded.
  TextMesh& text = Text("888");
  const Mesh& mesh = *text.CurrentMesh();
  const size_t capacity = mesh.Vertices().capacity();
  // Recorded when this test has laid out nothing but '8'. The other digits come up in the loop and
  // must neither raise the version nor replace the texture.
  const unsigned version = GlyphAtlas::Version();
  const std::shared_ptr<engine::Texture> atlas = GlyphAtlas::GetTexture();
  for (int i = 0; i < 1000; ++i) {
    text.text = std::to_string(i % 1000);
    ASSERT_EQ(text.CurrentMesh(), &mesh);
    ASSERT_EQ(mesh.Vertices().capacity(), capacity);
    // Four vertices go with six indices, so room for 12 vertices means room for 18 indices.
    ASSERT_EQ(mesh.GetTriangles().capacity(), capacity / 4 * 6);
  }
  EXPECT_EQ(GlyphAtlas::Version(), version);
  EXPECT_EQ(GlyphAtlas::GetTexture(), atlas);
}

TEST_F(TextMeshTest, SceneFilesSetItsFields) {
  // The scene names its font by a path below the asset root, so the file has to be there before
  // the load. The folder is made first because copy_file does not create it.
  std::filesystem::create_directories(engine::Assets::Path("fonts"));
  std::filesystem::copy_file(std::string(ARCHIPELAGO_ASSETS) + "/fonts/DejaVuSans-Bold.ttf",
                             engine::Assets::Path("fonts/DejaVuSans-Bold.ttf"));
  // In a raw string the \n stays a backslash and an n, which the JSON parser then turns into the
  // line break expected below.
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "ammo", "components": [
    {"type": "TextMesh", "text": "30\n120", "characterSize": 0.02, "fontSize": 24, "anchor": "MiddleCenter",
     "alignment": "Right", "color": [1, 0.8, 0, 1], "font": {"file": "fonts/DejaVuSans-Bold.ttf", "size": 24}}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  auto* text = Engine().ActiveScene().Find("ammo")->GetComponent<TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "30\n120");
  EXPECT_EQ(text->anchor, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->alignment, engine::TextAlignment::Right);
  EXPECT_FALSE(text->font.IsDefault());
  // The digits of "30" and "120" make five quads; the line break makes none.
  EXPECT_EQ(text->CurrentMesh()->VertexCount(), 5 * 4);

  // An anchor name that does not exist, a font size above the limit and a negative character size:
  // each must fail the load with exactly one error.
  for (const char* bad : {R"("anchor": "Middle")", R"("fontSize": 1000)", R"("characterSize": -1)"}) {
    SCOPED_TRACE(bad);
    WriteAsset("scenes/Second.json",
               std::string(R"({"objects": [{"name": "x", "components": [{"type": "TextMesh", )") + bad + "}]}]}");
    engine::LogCapture log;
    EXPECT_FALSE(Engine().LoadSceneNow("Second"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
}

}  // namespace
