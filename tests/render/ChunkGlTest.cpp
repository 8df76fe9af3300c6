/*
 * Renders one stone cube through a real GL context and judges the picture by its middle pixel.
 * Set-up builds camera, map, sunlight and chunk mesh; a test then changes the light or the camera
 * position, lets frames run and captures the result. Brightness is compared between captures of
 * the same view, so the checks do not depend on the stone texture's exact colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "blocks/BlockSet.h"
#include "blocks/BlocksRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "render/ChunkRenderer.h"
#include "support/GlFixture.h"
#include "world/Map.h"

namespace {

using world::Vector3i;

// One stone cube of the shipped temperate set at (1, 2, 1) in open sun, drawn with the chunk material
// by a camera looking along +z.
class ChunkGlTest : public testing_support::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base set-up returns from that function alone, so without this check the code
    // below would go on with no GL context.
    if (IsSkipped()) return;
    blocks::RegisterBlocks();
    engine::RegisterGfxAssetLoaders();
    camera_ = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera_->clearColor = {0, 0, 0, 1};
    camera_->main = true;
    map_ = &engine::GameObject::Create("Map").AddComponent<world::Map>();
    map_->SetBlockSet(engine::Assets::Load<blocks::BlockSet>("blocksets/Temperate.xml"));
    ASSERT_NE(map_->GetBlockSet(), nullptr);
    map_->GetChunkInstance({0, 0, 0});
    map_->SetBlock(map_->GetBlockSet()->GetBlock("Stone"), 1, 2, 1);
    for (int x = -2; x < 5; ++x)
      for (int z = -2; z < 5; ++z) map_->GetSunLightmap().SetSunHeight(0, x, z);
    // Marked after the block and the sun heights are in place, so the mesh is built from both.
    map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRendererInstance()->SetDirty();
    Engine().ActiveScene().ambientLight = {1, 1, 1, 1};
  }

  // Moves the camera but does not turn it; callers that rotate it must turn it back.
  Image Look(const glm::vec3& from) {
    camera_->transform().SetPosition(from);
    Step(2);
    return CaptureFrame();
  }
  static glm::vec3 Centre(const Image& image) {
    const unsigned char* p = image.At(image.width / 2, image.height / 2);
    return {p[0], p[1], p[2]};
  }

  engine::Camera* camera_ = nullptr;
  world::Map* map_ = nullptr;
};

TEST_F(ChunkGlTest, FacesShowFromOutsideAndAreCulledFromInside) {
  const Image outside = Look({1, 2, -2});
  ASSERT_GT(outside.width, 0);
  if (const char* keep = std::getenv("ARCHIPELAGO_KEEP_CAPTURE")) {
    camera_->transform().SetPosition({1.6f, 2.7f, -1.5f});
    camera_->transform().SetEulerAngles({20, -15, 0});
    Step(2);
    Renderer().CaptureFrame(keep);
    camera_->transform().SetEulerAngles({0, 0, 0});
  }
  // The clear colour is black, so a bright middle pixel can only come from the cube's front face.
  EXPECT_GT(Centre(outside).r, 40.0f);
  const Image inside = Look({1, 2, 1});
  EXPECT_EQ(Centre(inside), glm::vec3(0)) << "from inside the cube every face is a back face";
}

TEST_F(ChunkGlTest, AmbientDimsSunlightAndATorchLightsWarm) {
  const glm::vec3 day = Centre(Look({1, 2, -2}));
  Engine().ActiveScene().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  const glm::vec3 dusk = Centre(Look({1, 2, -2}));
  EXPECT_NEAR(dusk.g, day.g * 0.2f, 4.0f);

  Engine().ActiveScene().ambientLight = {1 / 15.0f, 1 / 15.0f, 1 / 15.0f, 1};
  const glm::vec3 night = Centre(Look({1, 2, -2}));
  // The front face at z = 0.5 borders the cells at z = 0. These nine cells cover the one before
  // the cube and its neighbours.
  for (int x = 0; x < 3; ++x)
    for (int y = 1; y < 4; ++y) map_->GetLightmap().SetLight(15, x, y, 0);
  map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRenderer()->SetLightDirty();
  const glm::vec3 torch = Centre(Look({1, 2, -2}));
  EXPECT_GT(torch.g, night.g * 4.0f);
  EXPECT_GT(torch.r, torch.b * 1.3f) << "torch light is warm";
  // Torch light is not scaled by ambient: with a day value of 150, night would be near 10, but the
  // torch should give about 127.
  EXPECT_NEAR(torch.g, day.g * 0.85f, 6.0f);
}

}  // namespace
