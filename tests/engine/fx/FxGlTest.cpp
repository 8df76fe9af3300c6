#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "support/GlFixture.h"

namespace {
using engine::GameObject;
using engine::ParticleSystem;
using engine::TextMesh;

// Real frames of particles and text in front of a camera at z = -5 looking along +z, on black.
class FxGlTest : public testing_support::GlFixture {
 protected:
  static constexpr int kSide = 128;
  FxGlTest() : GlFixture({kSide, kSide}) {}

  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    engine::Random::Seed(5);
    camera_ = &GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera_->transform().SetPosition({0, 0, -5});
    camera_->clearColor = {0, 0, 0, 1};
  }

  // One still particle of side `size` at `position`.
  ParticleSystem& Spot(glm::vec3 position, float size, glm::vec4 color, engine::ParticleBlend blend) {
    GameObject& object = GameObject::Create("spot");
    object.SetActive(false);
    object.transform().SetPosition(position);
    auto& system = object.AddComponent<ParticleSystem>();
    system.rate = 0;
    system.burstCount = 1;
    system.startSpeed = 0;
    system.startSize = size;
    system.startLifetime = 100;
    system.startColor = system.endColor = color;
    system.blend = blend;
    object.SetActive(true);
    return system;
  }

  TextMesh& Label(const std::string& text) {
    auto& label = GameObject::Create("label").AddComponent<TextMesh>();
    label.text = text;
    label.fontSize = 48;
    label.characterSize = 4.0f / 48;  // a line four units high: most of the view
    label.anchor = engine::TextAnchor::MiddleCenter;
    return label;
  }

  // An opaque square of `color` facing the camera at depth z.
  void Wall(float z, glm::vec2 min, glm::vec2 max, engine::Color32 color) {
    GameObject& object = GameObject::Create("wall");
    object.transform().SetPosition({0, 0, z});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->SetColors(std::vector<engine::Color32>(4, color));
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    object.AddComponent<engine::MeshRenderer>().materials = {
        std::make_shared<engine::Material>(engine::Shader::Load("Unlit"))};
  }

  // The pixel of a world point at depth 0, from the top left.
  glm::ivec2 PixelOf(float x, float y) const {
    const glm::vec3 p = camera_->WorldToScreenPoint({x, y, 0});
    return {static_cast<int>(p.x), kSide - 1 - static_cast<int>(p.y)};
  }

  // The pixel at (x, y) from the top left, as a brightness 0..255 per channel.
  static std::array<int, 3> Pixel(const Image& image, int x, int y) {
    const unsigned char* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }

  engine::Camera* camera_ = nullptr;
};

TEST_F(FxGlTest, AParticleBurstIsOneDrawOfSoftRoundSpots) {
  GameObject& object = GameObject::Create("burst");
  object.SetActive(false);
  auto& system = object.AddComponent<ParticleSystem>();
  system.rate = 0;
  system.burstCount = 50;
  system.startSpeed = 0;
  system.startSize = 2;
  system.startLifetime = 100;
  object.SetActive(true);
  const Image image = CaptureFrame("fx-burst");
  ASSERT_EQ(image.width, kSide);
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 1);
  // Fifty white spots on one another: white in the middle, nothing in the square's corners or beyond.
  EXPECT_GT(Pixel(image, 64, 64)[0], 250);
  const glm::ivec2 corner = PixelOf(0.9f, 0.9f);
  EXPECT_LT(Pixel(image, corner.x, corner.y)[0], 10);
  EXPECT_EQ(Pixel(image, 5, 5)[0], 0);

  // One spot alone fades from its middle: half-way out it is about half covered.
  system.Clear();
  system.Emit(1);
  const Image single = CaptureFrame();
  const glm::ivec2 half = PixelOf(0.5f, 0);
  EXPECT_NEAR(Pixel(single, half.x, half.y)[0], 128, 20);
}

TEST_F(FxGlTest, BlendingMixesOrAddsAndWallsInFrontHideParticles) {
  // Left: a half-red spot over a green wall, mixed above and added below. Right: a white spot behind a grey wall.
  Wall(2, {-6, -6}, {0, 6}, {0, 255, 0, 255});
  Wall(-1, {0.5f, -3}, {3, 3}, {100, 100, 100, 255});
  const glm::vec4 halfRed{1, 0, 0, 0.5f};
  Spot({-1.5f, 1, 0}, 0.6f, halfRed, engine::ParticleBlend::Alpha);
  Spot({-1.5f, -1, 0}, 0.6f, halfRed, engine::ParticleBlend::Additive);
  Spot({1.5f, 0, 0}, 1.2f, {1, 1, 1, 1}, engine::ParticleBlend::Additive);
  const Image image = CaptureFrame("fx-blending");
  const glm::ivec2 up = PixelOf(-1.5f, 1), down = PixelOf(-1.5f, -1), right = PixelOf(1.5f, 0);
  const std::array<int, 3> mixed = Pixel(image, up.x, up.y), added = Pixel(image, down.x, down.y);
  EXPECT_NEAR(mixed[0], 128, 8);
  EXPECT_NEAR(mixed[1], 128, 8);
  EXPECT_NEAR(added[0], 128, 8);
  EXPECT_EQ(added[1], 255);
  EXPECT_NEAR(Pixel(image, right.x, right.y)[0], 100, 2);  // the wall, untouched
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 5);
}

TEST_F(FxGlTest, TextDrawsUprightAndUnmirroredFacingItsForward) {
  TextMesh& label = Label("L");
  Image image = CaptureFrame("fx-text");
  // An 'L' of four units at five units' distance fills the middle of the view: stem left, foot at the bottom.
  const engine::Bounds bounds = label.CurrentMesh()->GetBounds();
  const glm::vec3 lo = bounds.min, hi = bounds.max, size = bounds.Size();
  const glm::ivec2 stem = PixelOf(lo.x + 0.15f * size.x, hi.y - 0.2f * size.y);
  const glm::ivec2 foot = PixelOf(hi.x - 0.15f * size.x, lo.y + 0.08f * size.y);
  const glm::ivec2 empty = PixelOf(hi.x - 0.15f * size.x, hi.y - 0.2f * size.y);
  EXPECT_GT(Pixel(image, stem.x, stem.y)[0], 240);
  EXPECT_GT(Pixel(image, foot.x, foot.y)[0], 240);
  EXPECT_EQ(Pixel(image, empty.x, empty.y)[0], 0);
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 1);

  // Turned to face the other way, the camera sees its back, which is not drawn.
  label.transform().SetEulerAngles({0, 180, 0});
  image = CaptureFrame();
  EXPECT_EQ(Pixel(image, stem.x, stem.y)[0], 0);
}

TEST_F(FxGlTest, TextUploadsOnlyWhenItChanges) {
  TextMesh& label = Label("30");
  label.color = {1, 0.5f, 0, 1};
  Step();
  EXPECT_GT(Renderer().LastFrame().uploadedBytes, 0u);
  Step();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 0u);
  label.text = "29";
  Step();
  EXPECT_GT(Renderer().LastFrame().uploadedBytes, 0u);
  Step();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 0u);
}

}  // namespace
