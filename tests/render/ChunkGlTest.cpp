#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "blocks/BlockSet.h"
#include "blocks/BlocksRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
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
    map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRendererInstance()->SetDirty();
    Engine().ActiveScene().ambientLight = {1, 1, 1, 1};
  }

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
  for (int x = 0; x < 3; ++x)
    for (int y = 1; y < 4; ++y) map_->GetLightmap().SetLight(15, x, y, 0);
  map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRenderer()->SetLightDirty();
  const glm::vec3 torch = Centre(Look({1, 2, -2}));
  EXPECT_GT(torch.g, night.g * 4.0f);
  EXPECT_GT(torch.r, torch.b * 1.3f) << "torch light is warm";
  EXPECT_NEAR(torch.g, day.g * 0.85f, 6.0f);
}

// Leaving out the runs that face away from the eye must leave every picture as it was: from outside the chunk on
// each side, from within its bounds, looking every way.
TEST_F(ChunkGlTest, FacingRunsLeaveOutOnlyFacesTurnedAway) {
  const char* kinds[] = {"Stone", "Leaves", "Cactus", "Water", "Flower", "Bricks"};
  for (int x = 0; x < 8; ++x)
    for (int y = 1; y < 7; ++y)
      for (int z = 0; z < 8; ++z)
        if ((x * 5 + y * 3 + z * 7) % 4 == 0)
          map_->SetBlock(map_->GetBlockSet()->GetBlock(kinds[(x + y + z) % 6]), x, y, z);
  for (int x = -2; x < 10; ++x)
    for (int z = -2; z < 10; ++z) map_->GetSunLightmap().SetSunHeight(0, x, z);
  map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRendererInstance()->SetDirty();
  Step();
  const auto* renderer = map_->GetChunks().SafeGet({0, 0, 0})->GetChunkRenderer();
  ASSERT_NE(renderer, nullptr);
  engine::Mesh& mesh = *renderer->GetComponent<engine::MeshFilter>()->mesh;
  std::vector<engine::FacingRuns> runs;
  for (int m = 0; m < mesh.SubMeshCount(); ++m) runs.push_back(mesh.GetFacingRuns(m));
  const auto setRuns = [&](bool split) {
    for (int m = 0; m < mesh.SubMeshCount(); ++m) {
      engine::FacingRuns all{};
      all[static_cast<size_t>(engine::Facing::kAny)] = static_cast<uint32_t>(mesh.GetTriangles(m).size());
      ASSERT_TRUE(mesh.SetFacingRuns(m, split ? runs[static_cast<size_t>(m)] : all));
    }
  };
  struct View {
    glm::vec3 from;
    glm::vec3 angles;
    bool within = false;  // the chunk's bounds: every facing may show
  };
  const View views[] = {{{4, 4, -6}, {0, 0, 0}},
                        {{4, 4, 14}, {0, 180, 0}},
                        {{-6, 4, 4}, {0, 90, 0}},
                        {{14, 4, 4}, {0, -90, 0}},
                        {{4, 12, 4}, {80, 0, 0}},
                        {{4, -4, 4}, {-80, 0, 0}},
                        {{3.5f, 3.5f, 3.5f}, {30, 45, 0}, true},
                        {{2.2f, 5.6f, 6.1f}, {-40, 200, 0}, true}};
  for (const View& view : views) {
    camera_->transform().SetEulerAngles(view.angles);
    setRuns(true);
    const Image split = Look(view.from);
    const size_t splitTriangles = Renderer().LastFrame().triangles;
    setRuns(false);
    const Image whole = Look(view.from);
    ASSERT_GT(split.width, 0);
    EXPECT_EQ(split.rgba, whole.rgba) << "from " << view.from.x << " " << view.from.y << " " << view.from.z;
    if (view.within)
      EXPECT_EQ(splitTriangles, Renderer().LastFrame().triangles);
    else
      EXPECT_LT(splitTriangles, Renderer().LastFrame().triangles);
  }
}

}  // namespace
