/*
 * Checks the numbers a water component writes into its object's material as time passes. The test
 * keeps its own pointer to the material, runs frames, and reads back the wave offset and the
 * matrices of the two layers. Objects that lack something the component needs must get through the
 * same frames unharmed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/menu/WaterSimple.h"

namespace {
using game::WaterSimple;

class WaterSimpleTest : public game_test::GameFixture {
 protected:
  // The speed is stored as \"WaveSpeed\" without a leading underscore, unlike the other
  // properties; the names have to match exactly what the component reads.
  std::shared_ptr<engine::Material> AddWater(glm::vec4 speed, float scale) {
    auto material = std::make_shared<engine::Material>(nullptr, "Water");
    material->SetVector("WaveSpeed", speed);
    material->SetFloat("_WaveScale", scale);
    auto& object = engine::GameObject::Create("Sea");
    object.AddComponent<engine::MeshRenderer>().materials = {material};
    object.AddComponent<WaterSimple>();
    return material;
  }
};

TEST_F(WaterSimpleTest, TheWaveOffsetsDriftWithTimeWrapIntoOneAndPlaceBothLayers) {
  constexpr float kScale = 2.0f;
  const auto water = AddWater({30, 1, -3, 0.5f}, kScale);
  Step(30);
  const float t = engine::Time::Now();
  // At t = 0.5 the factor is 2 × 0.5 / 20 = 0.05. A speed of 30 then drifts 1.5 and wraps to 0.5,
  // while −3 drifts −0.15 and wraps to 0.85, as floor rounds down.
  const glm::vec4 drift = glm::vec4(30, 1, -3, 0.5f) * (kScale * t / 20.0f);
  const glm::vec4 offset = water->GetVector("_WaveOffset");
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(offset[i], drift[i] - std::floor(drift[i]), 1e-5f) << "component " << i;
    EXPECT_GE(offset[i], 0.0f);
    EXPECT_LT(offset[i], 1.0f);
  }
  // The last component is 1 so that the matrices' translation, which carries the offset, takes
  // part. The second layer is 0.45 times the first's scale and uses offset z and w.
  const glm::vec4 p{3, 5, 0, 1};
  const glm::vec4 first = water->GetMatrix("_WaveMatrix") * p, second = water->GetMatrix("_WaveMatrix2") * p;
  EXPECT_NEAR(first.x, 3 / kScale + offset.x, 1e-5f);
  EXPECT_NEAR(first.y, 5 / kScale + offset.y, 1e-5f);
  EXPECT_NEAR(second.x, 0.45f * 3 / kScale + offset.z, 1e-5f);
  EXPECT_NEAR(second.y, 0.45f * 5 / kScale + offset.w, 1e-5f);
}

TEST_F(WaterSimpleTest, AWaveScaleOfZeroLeavesTheMaterialAsItIs) {
  // The layers divide by the wave scale, so zero has no usable result and none of the three
  // properties may appear.
  const auto water = AddWater({1, 1, 1, 1}, 0.0f);
  Step(3);
  EXPECT_FALSE(water->HasProperty("_WaveOffset"));
  EXPECT_FALSE(water->HasProperty("_WaveMatrix"));
  EXPECT_FALSE(water->HasProperty("_WaveMatrix2"));
}

TEST_F(WaterSimpleTest, AnObjectWithoutAMaterialIsLeftAlone) {
  auto& object = engine::GameObject::Create("Bare");
  object.AddComponent<WaterSimple>();
  // A renderer whose only material is null; the object after it has no renderer at all.
  object.AddComponent<engine::MeshRenderer>().materials = {nullptr};
  engine::GameObject::Create("NoRenderer").AddComponent<WaterSimple>();
  Step(3);
  SUCCEED();
}

}  // namespace
