/*
 * Checks the shipped weapon prefabs first as data, then in play. The loading test copies each
 * prefab into the scene switched off and inspects its components, with ExpectOwnImpacts going
 * through the impact tables of bullet and tracer. The firing test uses the bullet copy as a
 * template: BulletPool hands out a copy, Shoot sends it at a metal plate, Step runs the frames,
 * and the hits fill TransformPool with marks and effects. The pools are static and looked up by
 * template name, such as "Mark Metal".
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "fpskit/pool/M_DespawnObj.h"
#include "fpskit/pool/M_ParticleDespawn.h"
#include "fpskit/pool/M_SoundDespawn.h"
#include "fpskit/pool/PoolFixture.h"
#include "fpskit/weapons/M_RegularBullet.h"
#include "fpskit/weapons/M_Surface.h"
#include "fpskit/weapons/M_TracerBullet.h"

namespace {
using engine::GameObject;
using engine::Transform;
using fpskit::O_HandleImpact;
using pool_test::BulletPool;
using pool_test::TransformPool;

// The kit's shipped bullet, tracer, muzzle flash and impact prefabs, over the source tree's assets.
class WeaponPrefabsTest : public pool_test::PoolFixture {
 protected:
  engine::EngineOptions Options() const override { return {}; }

  // A scene copy of the prefab, switched off as a template is kept.
  static GameObject& Load(const std::string& name) {
    const auto prefab = engine::LoadPrefabFile(engine::Assets::Path("prefabs/" + name + ".json"));
    EXPECT_NE(prefab, nullptr) << name;
    // EXPECT_NE lets the function go on and ASSERT_NE needs a void function, so a throw is what
    // stops the test before the null prefab is dereferenced.
    if (!prefab) throw std::runtime_error("no prefab " + name);
    // Stays in scope until the return, so the copy is already inactive when the deferral of Awake
    // ends.
    engine::Engine::DeferAwake asleep;
    GameObject& copy = engine::Instantiate(*prefab);
    copy.SetActive(false);
    return copy;
  }

  // Every entry of the table points at a template inside `root`, with a default and one entry per
  // surface of the arena's targets.
  static void ExpectOwnImpacts(const O_HandleImpact& impacts, const Transform& root) {
    // A target counts when it is set and lies strictly below root; the last test rules out root
    // itself.
    const auto inside = [&](const engine::Ref<Transform>& t) { return t && t->IsChildOf(root) && t != &root; };
    EXPECT_TRUE(inside(impacts.defaultImpact.explosionObj));
    EXPECT_TRUE(inside(impacts.defaultImpact.markObj));
    for (const auto surface :
         {fpskit::M_Surface::Surface::Metal, fpskit::M_Surface::Surface::Wood, fpskit::M_Surface::Surface::Rock}) {
      // Counting instead of stopping at the first match makes a second entry for a surface fail
      // just as a missing one does.
      int entries = 0;
      for (const auto& entry : impacts.impactObjs)
        if (entry.surfaceType == surface) {
          ++entries;
          EXPECT_TRUE(inside(entry.explosionObj)) << entry.name;
          EXPECT_TRUE(inside(entry.markObj)) << entry.name;
        }
      EXPECT_EQ(entries, 1) << static_cast<int>(surface);
    }
  }
};

TEST_F(WeaponPrefabsTest, ShippedPrefabsLoadCleanlyAndPointAtTheirOwnImpacts) {
  engine::LogCapture log;
  GameObject& bullet = Load("Bullet");
  GameObject& tracer = Load("Tracer");
  GameObject& flash = Load("MuzzleFlash");
  EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;

  ASSERT_NE(bullet.GetComponent<fpskit::M_RegularBullet>(), nullptr);
  ExpectOwnImpacts(bullet.GetComponent<fpskit::M_RegularBullet>()->handleImpact, bullet.transform());
  ASSERT_NE(tracer.GetComponent<fpskit::M_TracerBullet>(), nullptr);
  ExpectOwnImpacts(tracer.GetComponent<fpskit::M_TracerBullet>()->handleImpact, tracer.transform());
  EXPECT_EQ(bullet.GetComponent<fpskit::M_RegularBullet>()->damageInfo.damageInfo.damage, 10);

  // A copy of the bullet, as a pool makes, points at its own children.
  GameObject& copy = engine::Instantiate(bullet);
  // References still aimed at the template's children would fail here, since those are not below
  // the copy.
  ExpectOwnImpacts(copy.GetComponent<fpskit::M_RegularBullet>()->handleImpact, copy.transform());

  ASSERT_NE(flash.GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_NE(flash.GetComponent<engine::AudioSource>()->clip, nullptr);
  EXPECT_NE(flash.GetComponent<fpskit::M_SoundDespawn>(), nullptr);

  const auto& impacts = bullet.GetComponent<fpskit::M_RegularBullet>()->handleImpact;
  for (const auto& entry : impacts.impactObjs) {
    SCOPED_TRACE(entry.name);
    const GameObject& effect = entry.explosionObj->gameObject();
    ASSERT_NE(effect.GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(effect.GetComponent<engine::ParticleSystem>()->playOnAwake) << "a pooled copy replays";
    EXPECT_NE(effect.GetComponent<engine::AudioSource>()->clip, nullptr);
    EXPECT_NE(effect.GetComponent<fpskit::M_ParticleDespawn>(), nullptr);
    const GameObject& mark = entry.markObj->gameObject();
    ASSERT_NE(mark.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(mark.GetComponent<engine::BoxCollider>()->IsEnabled()) << "a mark stops no shot";
    const auto* despawn = mark.GetComponent<fpskit::M_DespawnObj>();
    ASSERT_NE(despawn, nullptr);
    EXPECT_GT(despawn->time, 0.0f);
    EXPECT_TRUE(despawn->dontDestroyThis) << "or it frees its copy only once";
  }
}

// Firing the shipped bullet at a metal plate, a shot every other frame: the pools reach a steady
// size, set by how long a mark stays, and grow no further.
TEST_F(WeaponPrefabsTest, PoolsStayBoundedOverAThousandShots) {
  GameObject& plate = GameObject::Create("Plate");
  plate.transform().SetPosition({0, 0, 10});
  plate.transform().SetLocalScale({3, 3, 0.1f});
  plate.AddComponent<engine::BoxCollider>();
  plate.AddComponent<fpskit::M_Surface>().surfaceProp = fpskit::M_Surface::Surface::Metal;
  Transform& bullet = Load("Bullet").transform();
  constexpr int kFramesPerShot = 2;
  const auto fire = [&](int shots) {
    for (int shot = 0; shot < shots; ++shot) {
      // Start points run from -1.0 to 0.8 in x and from -0.6 to 0.6 in y, within the 3 by 3 the
      // plate is scaled to. As 7 and 5 share no factor, the pattern repeats after 35 shots.
      const glm::vec3 from{(shot % 7) * 0.3f - 1.0f, (shot % 5) * 0.3f - 0.6f, 0};
      Transform* copy = BulletPool::SpawnObject(bullet, from, glm::quat(1, 0, 0, 0));
      ASSERT_NE(copy, nullptr);
      BulletPool::GetSavedComp(*copy)->Shoot();
      Step(kFramesPerShot);
    }
  };
  fire(500);
  // The first 500 shots take 1000 frames, time for the pools to fill; the sizes reached now must
  // still hold after the second 500.
  const size_t marks = PoolSize<TransformPool>("Mark Metal"), sparks = PoolSize<TransformPool>("Impact Metal");
  fire(500);
  // One bullet copy serves each shot, so it has to be back in the pool within the two frames
  // before the next.
  EXPECT_EQ(PoolSize<BulletPool>("Bullet"), 1u);
  EXPECT_EQ(PoolSize<TransformPool>("Mark Metal"), marks);
  EXPECT_EQ(PoolSize<TransformPool>("Impact Metal"), sparks);
  const float markTime = bullet.Find("Impacts/Mark Metal")->gameObject().GetComponent<fpskit::M_DespawnObj>()->time;
  // A shot leaves one mark, so the marks alive at once are the mark time in frames over the frames
  // per shot, with two to spare. A mark time of 5 s, say, would allow 5 * 60 / 2 + 2 = 152.
  EXPECT_LE(marks, static_cast<size_t>(markTime * 60 / kFramesPerShot) + 2);
  EXPECT_LE(sparks, 30u);
  EXPECT_TRUE(TransformPool::spawnedObjs.contains("Impact Metal"));
  EXPECT_FALSE(TransformPool::spawnedObjs.contains("Mark Default")) << "a metal plate takes metal impacts only";
}

}  // namespace
