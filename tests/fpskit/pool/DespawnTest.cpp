/*
 * Checks the ways an effect switches itself off: after a set time, when its sound ends, or when
 * its particles are gone. Each test steps the engine by whole frames and looks at the object
 * shortly before and shortly after the expected moment. The object is only deactivated, not
 * destroyed, so a test can still read it afterwards and activate it again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PoolFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "fpskit/pool/M_DespawnObj.h"
#include "fpskit/pool/M_ParticleDespawn.h"
#include "fpskit/pool/M_SoundDespawn.h"

namespace {
using engine::GameObject;
using fpskit::M_DespawnObj;

using DespawnTest = pool_test::PoolFixture;

constexpr int kFramesPerSecond = 60;

// The object goes after `time` seconds of being active (never with 0); the component stays only
// with dontDestroyThis, and then times each activation afresh.
TEST_F(DespawnTest, DespawnObjSwitchesItsObjectOffAfterItsTime) {
  const struct {
    float time;
    bool dontDestroyThis;
    bool offAfterOneSecond;
  } cases[] = {{0.0f, false, false}, {0.0f, true, false}, {0.5f, false, true}, {0.5f, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << ", dontDestroyThis " << c.dontDestroyThis);
    GameObject& object = GameObject::Create("Effect");
    auto& despawn = object.AddComponent<M_DespawnObj>();
    despawn.time = c.time;
    despawn.dontDestroyThis = c.dontDestroyThis;
    // 27 frames are 0.45 s, just short of the 0.5 s limit, and the 33 that follow complete one
    // second.
    Step(kFramesPerSecond / 2 - 3);
    EXPECT_TRUE(object.ActiveSelf());
    Step(kFramesPerSecond / 2 + 3);
    EXPECT_EQ(object.ActiveSelf(), !c.offAfterOneSecond);
    // Only the case of 0.5 s without dontDestroyThis loses its component; with time 0 nothing runs
    // out, so it stays.
    const bool keeps = !c.offAfterOneSecond || c.dontDestroyThis;
    EXPECT_EQ(object.GetComponent<M_DespawnObj>() != nullptr, keeps);
    if (!c.offAfterOneSecond || !keeps) continue;
    object.SetActive(true);
    Step(kFramesPerSecond / 2 - 3);
    EXPECT_TRUE(object.ActiveSelf()) << "timed from the new activation";
    Step(6);
    EXPECT_FALSE(object.ActiveSelf()) << "and goes again";
  }
}

TEST_F(DespawnTest, DespawnAddsAComponentThatGoesWithTheObject) {
  GameObject& object = GameObject::Create("Effect");
  M_DespawnObj::Despawn(object, 0.25f);
  ASSERT_NE(object.GetComponent<M_DespawnObj>(), nullptr);
  // 12 frames are 0.2 s and the next 6 make 0.3 s, on either side of the 0.25 s.
  Step(kFramesPerSecond / 4 - 3);
  EXPECT_TRUE(object.ActiveSelf());
  Step(6);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(object.GetComponent<M_DespawnObj>(), nullptr);
}

// A sound parented to a moving weapon comes back to the scene root when it ends.
TEST_F(DespawnTest, SoundDespawnDetachesAndSwitchesOffWhenTheSoundEnds) {
  Engine().AddModule(std::make_unique<engine::AudioModule>());
  const auto clip = engine::AudioClip::LoadFile(std::string(ARCHIPELAGO_ASSETS) + "/sounds/impact_wood.wav");
  ASSERT_NE(clip, nullptr);
  GameObject& weapon = GameObject::Create("Weapon");
  GameObject& sound = GameObject::Create("Shot");
  // Kept inactive while it is put together, so that clip and parent are in place when activation
  // starts the sound.
  sound.SetActive(false);
  sound.AddComponent<engine::AudioSource>().clip = clip;
  sound.AddComponent<fpskit::M_SoundDespawn>();
  sound.transform().SetParent(&weapon.transform());
  sound.SetActive(true);
  Step(2);
  EXPECT_TRUE(sound.ActiveSelf()) << "playing";
  EXPECT_EQ(sound.transform().Parent(), &weapon.transform());
  // The cast drops part of a frame, which the 3 extra frames cover: 0.51 s would give 30 + 3.
  Step(static_cast<int>(clip->LengthSeconds() * kFramesPerSecond) + 3);
  EXPECT_FALSE(sound.ActiveSelf());
  EXPECT_EQ(sound.transform().Parent(), nullptr);
}

TEST_F(DespawnTest, ParticleDespawnSwitchesOffWhenTheEffectHasPlayedOut) {
  GameObject& effect = GameObject::Create("Burst");
  effect.SetActive(false);
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  // Emission ends at 0.1 s and a particle lives 0.2 s, so nothing is left after 0.3 s; the checks
  // fall at 0.1 s and 0.35 s.
  particles.duration = 0.1f;
  particles.startLifetime = 0.2f;
  particles.burstCount = 5;
  particles.rate = 0;
  effect.AddComponent<fpskit::M_ParticleDespawn>();
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    effect.SetActive(true);
    Step(kFramesPerSecond / 10);
    EXPECT_TRUE(effect.ActiveSelf());
    Step(kFramesPerSecond / 4);
    EXPECT_FALSE(effect.ActiveSelf()) << "the particles have lived out their time";
  }
}

}  // namespace
