/*
 * Plays particle systems through whole frames of 1/60 s and checks what comes out: how many
 * particles live, how old they are, where they move and the mesh built from them. Each test gets
 * its system from System(), which sets the fields while the object is inactive, so that activation
 * is what starts playback. Step() and StepSeconds() then advance the engine, while Emit(), Clear()
 * and CurrentMesh() are checked without a frame in between. The random seed and the time scale are
 * global to the engine, so the fixture sets the one before a test and restores the other after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using engine::ParticleSystem;

// StepSeconds() divides by this, so it has to equal the length of the frame that Step() runs.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  // The base fixture comes first because the registration and the seed act on the engine it sets
  // up. A fixed seed makes the random directions repeat from run to run, which the limits on 500
  // samples in ShapesAimTheParticles lean on.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterFxComponents();
    engine::Random::Seed(11);
  }
  // PausedTimeFreezesThem lowers the global time scale, and a failed ASSERT there returns before
  // its own reset; restoring it here keeps later tests at normal speed.
  void TearDown() override {
    engine::Time::SetScale(1.0f);
    EngineFixture::TearDown();
  }

  // A system on an object switched on after `configure` has set its fields. By default: no emission at all.
  template <class Configure>
  ParticleSystem& System(Configure configure) {
    GameObject& object = GameObject::Create("effect");
    // Switched off before the component is added: on an active object the system could start with
    // its default fields, before `configure` has run.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    // Set before `configure`, so a test that wants a steady rate can still override it and the
    // others count only their bursts and Emit() calls.
    system.rate = 0.0f;
    configure(system);
    object.SetActive(true);
    return system;
  }
  // Steps whole frames for `seconds` of game time at the normal time scale.
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
};

// The first step emits the burst at age 0. After 24 more frames the particles are 0.4 s old and
// all alive; after another 9 they are 0.55 s old, past their 0.5 s.
TEST_F(ParticleSystemTest, ABurstGivesItsCountAndAllDieAfterTheirLifetime) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 30;
    s.startLifetime = 0.5f;
    s.duration = 0.2f;
  });
  EXPECT_TRUE(system.IsPlaying());
  Step();
  EXPECT_EQ(system.ParticleCount(), 30);
  StepSeconds(0.4f);  // past the duration: no longer emitting, but the particles live on
  EXPECT_EQ(system.ParticleCount(), 30);
  EXPECT_TRUE(system.IsPlaying());
  StepSeconds(0.15f);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ARateEmitsAboutRateTimesTime) {
  struct Case {
    float rate;
    float seconds;
  };
  // Expected counts are 10, 30, 480 and 1.5. The tolerance of 1 allows for a particle that is due
  // but not yet emitted, and lets the last case end on either 1 or 2. Duration and lifetime of 100
  // s keep the count from falling meanwhile.
  for (const Case c : {Case{10, 1}, Case{60, 0.5f}, Case{240, 2}, Case{0.5f, 3}}) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.seconds << " s");
    ParticleSystem& system = System([&](ParticleSystem& s) {
      s.rate = c.rate;
      s.duration = 100;
      s.startLifetime = 100;
    });
    StepSeconds(c.seconds);
    EXPECT_NEAR(system.ParticleCount(), c.rate * c.seconds, 1.0);
    engine::Destroy(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, EmissionEndsWithTheDurationUnlessLooping) {
  for (const bool looping : {false, true}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    ParticleSystem& system = System([&](ParticleSystem& s) {
      s.looping = looping;
      s.duration = 0.5f;
      s.burstCount = 5;
      s.rate = 20;
      s.startLifetime = 100;
    });
    // Ends just after the fifth looping cycle began at 2.0 s: four full cycles give 60 and the
    // fifth burst 5 more, while the rate adds at most about one in the last 0.05 s.
    StepSeconds(2.05f);
    // Each cycle of 0.5 s: a burst of 5 and 10 at the rate; four cycles begun when looping.
    EXPECT_NEAR(system.ParticleCount(), looping ? 4 * 15 + 5 : 15, 1.0);
    // True in the non-looping case as well, because the particles live for 100 s and a system
    // counts as playing while it has any.
    EXPECT_TRUE(system.IsPlaying());
    engine::Destroy(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheParticlesFinish) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.looping = true;
    s.rate = 60;
    s.startLifetime = 0.5f;
  });
  StepSeconds(1.0f);
  const int alive = system.ParticleCount();
  // Births and deaths balance once the first particles expire: 60 per second times a life of 0.5 s
  // leaves about 30.
  EXPECT_NEAR(alive, 30, 1.0);
  system.Stop();
  Step();
  // Some may expire in this frame but none may be added, so the count can only stay or drop.
  EXPECT_LE(system.ParticleCount(), alive);
  EXPECT_GT(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsPlaying());  // while particles live
  // A whole lifetime after Stop(), even the particle emitted last has expired.
  StepSeconds(0.5f);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());
  // Clear removes them at once; Play starts over.
  system.Play();
  StepSeconds(0.25f);
  EXPECT_GT(system.ParticleCount(), 0);
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ReactivationReplaysFromTheStartWithPlayOnAwake) {
  for (const bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake ? "play on activation" : "no play on activation");
    ParticleSystem& system = System([&](ParticleSystem& s) {
      s.playOnAwake = playOnAwake;
      s.burstCount = 10;
      s.duration = 0.1f;
      s.startLifetime = 1.0f;
    });
    Step();
    EXPECT_EQ(system.ParticleCount(), playOnAwake ? 10 : 0);
    StepSeconds(0.5f);
    GameObject& object = system.gameObject();
    object.SetActive(false);  // back into the pool: the effect is gone
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    // Moved while inactive, so the replay has to read the new position when it emits, not one kept
    // from the first run.
    object.transform().SetPosition({5, 0, 0});
    object.SetActive(true);
    Step();
    ASSERT_EQ(system.ParticleCount(), playOnAwake ? 10 : 0);
    for (const ParticleSystem::Particle& p : system.Particles()) {
      // Age 0 and the exact position show that a new particle is neither aged nor moved in the
      // frame that emits it.
      EXPECT_FLOAT_EQ(p.age, 0.0f);
      EXPECT_EQ(p.position, glm::vec3(5, 0, 0));
    }
    // The whole effect again, not the rest of the last one.
    StepSeconds(0.9f);
    EXPECT_EQ(system.ParticleCount(), playOnAwake ? 10 : 0);
    engine::Destroy(object);
  }
}

TEST_F(ParticleSystemTest, ColourAtHalfLifeIsTheMidpoint) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 1;
    s.startLifetime = 1.0f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
  });
  // Each channel is mixed on its own, alpha included: red goes from 1 to 0.5, blue from 0 to 0.5
  // and alpha from 1 to 0.5.
  EXPECT_EQ(system.ColorAt(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
  Step();
  StepSeconds(0.5f);
  ASSERT_EQ(system.ParticleCount(), 1);
  ASSERT_NEAR(system.Particles()[0].age, 0.5f, 1e-4f);
  const engine::Mesh& mesh = *system.CurrentMesh();
  ASSERT_EQ(mesh.Colors().size(), 4u);
  for (const engine::Color32& c : mesh.Colors()) {
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding in either direction as well as
    // the small drift in the summed age.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 128, 1);
    EXPECT_NEAR(c.a, 128, 1);
  }
}

TEST_F(ParticleSystemTest, PausedTimeFreezesThem) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 20;
    s.startLifetime = 0.5f;
    s.gravity = 1.0f;
  });
  Step();
  // A copy, not a reference, since the system goes on changing its own list during the steps
  // below.
  const std::vector<ParticleSystem::Particle> before = system.Particles();
  engine::Time::SetScale(0.0001f);
  // At this scale 600 frames add up to only 0.001 s of game time, far below the lifetime of 0.5 s.
  // Comparing by index works because no particle is born or dies in between.
  Step(600);  // ten seconds of real time
  ASSERT_EQ(system.ParticleCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(glm::distance(system.Particles()[i].position, before[i].position), 0.01f);
  engine::Time::SetScale(1.0f);
  StepSeconds(0.6f);
  EXPECT_EQ(system.ParticleCount(), 0);
}

// The burst of 100 fills the 40 places at once. The rate then asks for about 500 more and Emit()
// for 10, and all are dropped because a lifetime of 10 s frees no place during the test.
TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 100;
    s.rate = 1000;
    s.maxParticles = 40;
    s.startLifetime = 10;
  });
  Step();
  EXPECT_EQ(system.ParticleCount(), 40);
  StepSeconds(0.5f);
  system.Emit(10);
  EXPECT_EQ(system.ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, ShapesAimTheParticles) {
  struct Case {
    engine::EmissionShape shape;
    float angle;
  };
  for (const Case c : {Case{engine::EmissionShape::Cone, 20}, Case{engine::EmissionShape::Cone, 90},
                       Case{engine::EmissionShape::Sphere, 0}}) {
    SCOPED_TRACE(testing::Message() << (c.shape == engine::EmissionShape::Cone ? "cone " : "sphere ") << c.angle);
    ParticleSystem& system = System([&](ParticleSystem& s) {
      s.shape = c.shape;
      s.angle = c.angle;
      s.radius = 0.5f;
      s.startSpeed = 4;
      s.transform().SetPosition({1, 2, 3});
      s.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    });
    // Emits at once, without a frame, so the velocities are read before gravity or ageing could
    // alter them.
    system.Emit(500);
    float least = 1.0f;  // the smallest cosine between a particle's direction and forward
    for (const ParticleSystem::Particle& p : system.Particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
      EXPECT_LE(glm::distance(p.position, glm::vec3(1, 2, 3)), 0.5f + 1e-5f);
      if (c.shape == engine::EmissionShape::Cone) {
        EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);  // a disc across forward
      }
      least = std::min(least, glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)));
    }
    // The cosine falls as the angle grows, so the smallest one marks the widest particle. A 90°
    // cone gives an edge of 0 and a sphere -1; for the sphere the least cosine must lie between
    // about -1 and -0.9.
    const float edge = std::cos(glm::radians(c.shape == engine::EmissionShape::Cone ? c.angle : 180.0f));
    EXPECT_GE(least, edge - 1e-4f);
    EXPECT_LT(least, edge + 0.1f);  // the spread reaches the edge
    engine::Destroy(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldAndFallWithGravity) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 1;
    s.startSpeed = 0;
    s.gravity = 2;
    s.startLifetime = 10;
  });
  Step();
  // The particle was emitted at the origin in the step before. Its x has to stay 0 although its
  // system is now at 10.
  system.transform().SetPosition({10, 0, 0});
  StepSeconds(1.0f);
  ASSERT_EQ(system.ParticleCount(), 1);
  const ParticleSystem::Particle& p = system.Particles()[0];
  // Sixty frames of 2 × 9.81 / 60 sum to 19.62. The distance differs from the exact 9.81 by about
  // 0.16, depending on whether a step moves before or after it accelerates, hence the wider
  // tolerance below.
  EXPECT_NEAR(p.velocity.y, -2 * 9.81f, 1e-3f);
  EXPECT_NEAR(p.position.y, -9.81f, 0.2f);  // ½·g·t², stepped
  EXPECT_FLOAT_EQ(p.position.x, 0.0f);
}

TEST_F(ParticleSystemTest, TheMeshHasAQuadPerParticleAroundThem) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.startSize = 0.4f;
    s.startSpeed = 0;
  });
  EXPECT_EQ(system.CurrentMesh()->VertexCount(), 0);
  system.transform().SetPosition({0, 1, 0});
  system.Emit(2);
  system.transform().SetPosition({3, 1, 0});
  system.Emit(1);
  // Three particles need 3 × 4 vertices and 3 × 6 indices. The third one starts at vertex 8, and
  // half the size of 0.4 gives the corner offsets of 0.2.
  const engine::Mesh& mesh = *system.CurrentMesh();
  ASSERT_EQ(mesh.VertexCount(), 12);
  EXPECT_EQ(mesh.GetTriangles().size(), 18u);
  // Each vertex sits at its particle's centre; the normal stream holds the corner's offset.
  EXPECT_EQ(mesh.Vertices()[8], glm::vec3(3, 1, 0));
  EXPECT_EQ(mesh.Normals()[0], glm::vec3(-0.2f, -0.2f, 0));
  EXPECT_EQ(mesh.Normals()[2], glm::vec3(0.2f, 0.2f, 0));
  const engine::Bounds& bounds = mesh.GetBounds();
  // The centres lie at x = 0 and x = 3, so the bounds have to reach half a size beyond them. They
  // do so in z too, though the centres all have z = 0.
  EXPECT_LE(bounds.min.x, -0.2f);
  EXPECT_GE(bounds.max.x, 3.2f);
  EXPECT_LE(bounds.min.z, -0.2f);  // a quad turned toward any camera stays inside
  system.Clear();
  EXPECT_EQ(system.CurrentMesh()->VertexCount(), 0);
}

TEST_F(ParticleSystemTest, SceneFilesSetItsFields) {
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "sparks", "components": [
    {"type": "ParticleSystem", "burstCount": 12, "rate": 0, "shape": "Sphere", "blend": "Additive",
     "startColor": [1, 0.5, 0, 1], "maxParticles": 50}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  auto* system = Engine().ActiveScene().Find("sparks")->GetComponent<ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->shape, engine::EmissionShape::Sphere);
  EXPECT_EQ(system->blend, engine::ParticleBlend::Additive);
  EXPECT_EQ(system->startColor, glm::vec4(1, 0.5f, 0, 1));
  Step();
  EXPECT_EQ(system->ParticleCount(), 12);  // played on activation, after the fields were set

  // An angle out of range, a negative cap and an unknown shape name each have to fail the whole
  // load. The capture is made anew in each round, so it counts that round's single error.
  for (const char* bad : {R"("angle": 200)", R"("maxParticles": -1)", R"("shape": "Box")"}) {
    SCOPED_TRACE(bad);
    WriteAsset("scenes/Second.json",
               std::string(R"({"objects": [{"name": "x", "components": [{"type": "ParticleSystem", )") + bad + "}]}]}");
    engine::LogCapture log;
    EXPECT_FALSE(Engine().LoadSceneNow("Second"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
}

TEST_F(ParticleSystemTest, ACopyStartsEmptyWithTheSameSettings) {
  ParticleSystem& system = System([](ParticleSystem& s) {
    s.burstCount = 7;
    s.startLifetime = 5;
    // Keeps the copy from starting by itself on activation, so particles or a playing state found
    // in it could only have been copied from the running original.
    s.playOnAwake = false;
  });
  system.Play();
  Step();
  ASSERT_EQ(system.ParticleCount(), 7);
  GameObject& copy = engine::Instantiate(system.gameObject());
  auto& copied = *copy.GetComponent<ParticleSystem>();
  EXPECT_EQ(copied.ParticleCount(), 0);
  EXPECT_FALSE(copied.IsPlaying());
  EXPECT_EQ(copied.burstCount, 7);
}

}  // namespace
