#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "fpskit/pool/PoolFixture.h"
#include "fpskit/weapons/M_Surface.h"
#include "fpskit/weapons/O_HandleImpact.h"

namespace {
using engine::GameObject;
using engine::Transform;
using fpskit::M_Surface;
using fpskit::O_HandleImpact;
using pool_test::TransformPool;
using Surface = M_Surface::Surface;

class O_HandleImpactTest : public pool_test::PoolFixture {
 protected:
  // A plate facing -z at z = 5, of that surface or of none.
  engine::RaycastHit HitPlate(const Surface* surface) {
    GameObject& plate = GameObject::Create("Plate");
    plate.transform().SetPosition({0, 0, 5.05f});
    plate.AddComponent<engine::BoxCollider>().size = {2, 2, 0.1f};
    if (surface) plate.AddComponent<M_Surface>().surfaceProp = *surface;
    const auto hit = engine::Physics::Raycast({0.3f, 0.2f, 0}, {0, 0, 1});
    EXPECT_TRUE(hit);
    return hit ? *hit : engine::RaycastHit{};
  }
  Transform* T(const std::string& name) { return &Template(name).transform(); }
  // The copies of that pool in use, each checked to sit at `point` facing out of the plate.
  static std::vector<Transform*> InUse(const std::string& name, const glm::vec3& point) {
    std::vector<Transform*> used;
    const auto it = TransformPool::spawnedObjs.find(name);
    if (it == TransformPool::spawnedObjs.end()) return used;
    for (const auto& copy : it->second.aList)
      if (copy->gameObject().ActiveSelf()) {
        used.push_back(copy.Get());
        EXPECT_NEAR(glm::distance(copy->Position(), point), 0.0f, 1e-4f) << name;
        EXPECT_NEAR(glm::distance(copy->Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f) << name;
      }
    return used;
  }
};

// Every entry for the surface hit spawns its effect and its mark, in order, and the default none;
// marks stick to what was hit.
TEST_F(O_HandleImpactTest, EveryEntryForTheSurfaceSpawnsItsEffectAndMark) {
  O_HandleImpact impact;
  impact.defaultImpact = {T("Default Spark"), T("Default Mark")};
  impact.impactObjs = {{"Sparks", T("Spark A"), T("Mark A"), Surface::Metal},
                       {"Splinters", T("Spark W"), T("Mark W"), Surface::Wood},
                       {"More sparks", T("Spark B"), T("Mark B"), Surface::Metal}};
  const Surface metal = Surface::Metal;
  const engine::RaycastHit hit = HitPlate(&metal);
  impact.Impact(hit);
  for (const char* name : {"Spark A", "Mark A", "Spark B", "Mark B"})
    EXPECT_EQ(InUse(name, hit.point).size(), 1u) << name;
  for (const char* name : {"Spark W", "Mark W", "Default Spark", "Default Mark"})
    EXPECT_TRUE(InUse(name, hit.point).empty()) << name;
  const std::vector<Transform*> lastMark = InUse("Mark B", hit.point);
  ASSERT_EQ(lastMark.size(), 1u);
  EXPECT_EQ(impact.tTrans.Get(), lastMark[0]);
  EXPECT_EQ(lastMark[0]->Parent(), &hit.transform());
  EXPECT_EQ(InUse("Spark A", hit.point)[0]->Parent(), nullptr);
}

// No surface, or no entry for it: the default effect and mark; with nothing set, nothing at all.
TEST_F(O_HandleImpactTest, OtherwiseTheDefaultOrNothing) {
  const Surface wood = Surface::Wood;
  const struct {
    const char* name;
    const Surface* surface;
    bool withDefault;
  } cases[] = {{"no surface", nullptr, true}, {"no entry for it", &wood, true}, {"nothing set", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPools();
    O_HandleImpact impact;
    if (c.withDefault) {
      impact.defaultImpact = {T("Default Spark"), T("Default Mark")};
      impact.impactObjs = {{"Sparks", T("Spark"), T("Mark"), Surface::Metal}};
    }
    engine::LogCapture log;
    const engine::RaycastHit hit = HitPlate(c.surface);
    impact.Impact(hit);
    EXPECT_EQ(InUse("Default Spark", hit.point).size(), c.withDefault ? 1u : 0u);
    EXPECT_EQ(InUse("Default Mark", hit.point).size(), c.withDefault ? 1u : 0u);
    EXPECT_TRUE(InUse("Spark", hit.point).empty());
    if (!c.withDefault) {
      EXPECT_TRUE(TransformPool::spawnedObjs.empty());
    }
    EXPECT_TRUE(log.Entries().empty());
    for (const auto& object : Engine().ActiveScene().Objects())
      if (object->Name() == "Plate") engine::Destroy(*object);
    Step();
  }
}

// An entry with only a mark, or only an effect, still counts for its surface.
TEST_F(O_HandleImpactTest, AnEntryWithHalfItsTemplatesStillMatches) {
  O_HandleImpact impact;
  impact.defaultImpact = {T("Default Spark"), nullptr};
  impact.impactObjs = {{"Mark only", nullptr, T("Mark"), Surface::Rock}};
  const engine::RaycastHit hit = HitPlate(nullptr);
  GameObject& plate = hit.gameObject();
  plate.AddComponent<M_Surface>();  // Rock by default
  impact.Impact(hit);
  EXPECT_EQ(InUse("Mark", hit.point).size(), 1u);
  EXPECT_TRUE(InUse("Default Spark", hit.point).empty());
}

}  // namespace
