/*
 * Checks that Atmosphere colours the camera's background and the block material's fog by where the
 * eye is and how bright the scene is. LookFrom moves the camera, sets the ambient light and runs a
 * frame; the tests then read the result back from the camera and, through Fog, from the material.
 * Both start with colours of their own, which are scaled by the light above water, replaced by the
 * water's tint below it, and restored when Atmosphere is disabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GameWorld.h"
#include "blocks/Atlas.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "game/view/Atmosphere.h"

namespace {
using game::Atmosphere;

constexpr glm::vec3 kSky{0.5f, 0.7f, 0.9f};
constexpr glm::vec3 kOwnFog{0.6f, 0.8f, 1.0f};
constexpr float kOwnStart = 30.0f, kOwnEnd = 56.0f;
// The water tile is two pixels; its tint is their mean.
constexpr engine::Color32 kWaterPixels[] = {{0, 51, 204, 170}, {0, 102, 255, 170}};
// Worked out, (0, 51 + 102, 204 + 255) / 510 gives (0, 0.3, 0.9); the pixels' alpha plays no part.
const glm::vec3 kTint = (glm::vec3(0, 51, 204) + glm::vec3(0, 102, 255)) / (2.0f * 255.0f);

constexpr int kSurface = 20, kDeep = 10;

// A sea cell at the top of a column in direct sun, one deep cell in the dark below it, and a camera with
// an Atmosphere; one atlas, whose material has a fog of its own.
class AtmosphereTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    material_ = std::make_shared<engine::Material>(nullptr, "Chunk");
    material_->SetVector("_FogColor", glm::vec4(kOwnFog, 1.0f));
    material_->SetFloat("_FogStart", kOwnStart);
    material_->SetFloat("_FogEnd", kOwnEnd);
    material_->SetMainTexture(std::make_shared<engine::Texture>(
        2, 1, std::vector<engine::Color32>(std::begin(kWaterPixels), std::end(kWaterPixels))));
    auto atlas = std::make_shared<blocks::Atlas>();
    atlas->SetMaterial(material_);
    atlas->SetWidth(1);
    atlas->SetHeight(1);
    auto set = std::make_shared<blocks::BlockSet>();
    set->SetAtlases({atlas});
    set->SetBlocks({game_test::MakeBlock<blocks::FluidBlock>("Water")});
    for (const auto& block : set->GetBlocks()) block->Init(*set);
    map_ = &game_test::AddMap(set);
    map_->SetBlock(set->GetBlock(0), 0, kSurface, 0);
    map_->SetBlock(set->GetBlock(0), 0, kDeep, 0);
    // Puts the sun's reach at the surface cell, which leaves the cell ten below it in the dark.
    map_->GetSunLightmap().SetSunHeight(kSurface, 0, 0);
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->clearColor = glm::vec4(kSky, 1.0f);
    atmosphere_ = &eye.AddComponent<Atmosphere>();
  }
  void LookFrom(glm::vec3 eye, float ambient) {
    camera_->transform().SetPosition(eye);
    // Position and light have to be set before Step, since it is that frame's update that turns
    // them into sky and fog.
    Engine().ActiveScene().ambientLight = {ambient, ambient, ambient, 1.0f};
    Step();
  }
  Atmosphere::Haze Fog() const {
    return {glm::vec3(material_->GetVector("_FogColor")), material_->GetFloat("_FogStart"),
            material_->GetFloat("_FogEnd")};
  }
  static void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " channel " << i;
  }

  std::shared_ptr<engine::Material> material_;
  world::Map* map_ = nullptr;
  engine::Camera* camera_ = nullptr;
  Atmosphere* atmosphere_ = nullptr;
};

TEST_F(AtmosphereTest, SkyAndHazeFollowTheSunSliderAndTheWaterTakesOverUnderItsSurface) {
  struct Case {
    std::string name;
    glm::vec3 eye;
    float ambient;
    glm::vec3 sky;
    Atmosphere::Haze fog;
  };
  // The slider's left end as an ambient level; the sky (0.5, 0.7, 0.9) comes to about (0.033,
  // 0.047, 0.06).
  const float night = 1.0f / 15.0f;
  const Atmosphere::Haze water{kTint, Atmosphere::kWaterFogStart, Atmosphere::kWaterFogEnd};
  // The cases share one fixture and run in order, so each starts from what the one before left
  // behind; the last shows that leaving the water undoes its fog. Dimming scales the colours and
  // leaves the fog distances alone: at half light the tint (0, 0.3, 0.9) becomes (0, 0.15, 0.45).
  const std::vector<Case> cases = {
      {"full sun: the scene's own sky and haze", {0, kSurface + 3, 0}, 1.0f, kSky, {kOwnFog, kOwnStart, kOwnEnd}},
      {"slider at its left end: both dim with it",
       {0, kSurface + 3, 0},
       night,
       kSky * night,
       {kOwnFog * night, kOwnStart, kOwnEnd}},
      {"under the sunlit surface: the water's tint, close", {0, kSurface + 0.2f, 0}, 1.0f, kTint, water},
      {"the water dims with the slider too",
       {0, kSurface + 0.2f, 0},
       0.5f,
       kTint * 0.5f,
       {kTint * 0.5f, water.start, water.end}},
      {"deep in the dark: the water's faint glow",
       {0, kDeep, 0},
       1.0f,
       kTint * Atmosphere::kDeepWaterGlow,
       {kTint * Atmosphere::kDeepWaterGlow, water.start, water.end}},
      {"back out of the water", {0, kSurface + 3, 0}, 1.0f, kSky, {kOwnFog, kOwnStart, kOwnEnd}},
  };
  for (const Case& c : cases) {
    LookFrom(c.eye, c.ambient);
    ExpectNear(glm::vec3(camera_->clearColor), c.sky, c.name + ": sky");
    const Atmosphere::Haze fog = Fog();
    ExpectNear(fog.color, c.fog.color, c.name + ": fog colour");
    EXPECT_FLOAT_EQ(fog.start, c.fog.start) << c.name;
    EXPECT_FLOAT_EQ(fog.end, c.fog.end) << c.name;
  }
}

TEST_F(AtmosphereTest, StoppingGivesTheMaterialsAndTheCameraTheirOwnColoursBack) {
  // Under water at half light both the colours and the distances differ from the originals, so a
  // restore that missed either would show.
  LookFrom({0, kSurface + 0.2f, 0}, 0.5f);
  ASSERT_NE(Fog().start, kOwnStart);
  atmosphere_->SetEnabled(false);
  // No Step comes in between: disabling itself has to write the values back.
  const Atmosphere::Haze fog = Fog();
  ExpectNear(fog.color, kOwnFog, "fog colour");
  EXPECT_FLOAT_EQ(fog.start, kOwnStart);
  EXPECT_FLOAT_EQ(fog.end, kOwnEnd);
  ExpectNear(glm::vec3(camera_->clearColor), kSky, "sky");
}

}  // namespace
