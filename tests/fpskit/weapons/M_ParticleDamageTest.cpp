/*
 * Feeds made-up hits to a component that plays its particles in turn from a fixed ring. The
 * template and count are set before the first Step, because the ring is built from them in that
 * frame.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "fpskit/pool/PoolFixture.h"
#include "fpskit/weapons/M_ParticleDamage.h"

namespace {
using engine::GameObject;
using fpskit::M_ParticleDamage;

using M_ParticleDamageTest = pool_test::PoolFixture;

engine::RaycastHit HitAt(const glm::vec3& point) {
  engine::RaycastHit hit;
  hit.point = point;
  hit.normal = {0, 0, -1};
  return hit;
}

// A ring of three: the fourth hit replays the first particle, at the new point.
TEST_F(M_ParticleDamageTest, TheOldestParticleIsReusedWhenAllAreInUse) {
  auto& damage = GameObject::Create("Hit Effects").AddComponent<M_ParticleDamage>();
  damage.particle = &Template("Puff");
  Step();
  ASSERT_EQ(damage.particles.size(), 3u);
  for (const auto& particle : damage.particles) EXPECT_FALSE(particle->ActiveSelf());
  for (int i = 0; i < 4; ++i) damage.ParticleDamage(HitAt({static_cast<float>(i), 0, 0}));
  // The counter is the next slot to use: four hits on three slots leave it at 1. Slot 0 was used
  // at x = 0 and again at x = 3, so it alone has moved.
  EXPECT_EQ(damage.counter, 1);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(damage.particles[slot]->ActiveSelf());
    const float x = slot == 0 ? 3.0f : static_cast<float>(slot);
    EXPECT_EQ(damage.particles[slot]->transform().Position(), glm::vec3(x, 0, 0)) << slot;
  }
}

// With no particles to play, a hit plays nothing.
TEST_F(M_ParticleDamageTest, NoCountOrNoTemplateMeansNothingToPlay) {
  const struct {
    int count;
    bool withTemplate;
  } cases[] = {{0, true}, {-2, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Each case gets a component of its own, since the ring is not rebuilt for a count changed
    // later.
    auto& damage = GameObject::Create("Hit Effects").AddComponent<M_ParticleDamage>();
    damage.count = c.count;
    if (c.withTemplate) damage.particle = &Template("Puff");
    Step();
    EXPECT_TRUE(damage.particles.empty());
    damage.ParticleDamage(HitAt({1, 2, 3}));
    EXPECT_EQ(damage.counter, 0);
  }
}

}  // namespace
