/*
 * Holds the trigger of a single rifle and checks its rate of fire, its refills and its read-out.
 * The rifle is fired directly through FireWeapon, with no weapon registry or animation clips
 * involved. Load puts the fields under test into a scene with the rifle's references and lets the
 * first fire interval pass, then Hold pulls once a frame. The shots are counted in a static member
 * of CountingBullet, which is zeroed wherever a fresh count is needed.
 */
#include "fpskit/weapons/Gun_Rifle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/TextMesh.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::Gun_Rifle;

class CountingBullet : public fpskit::M_GenericBullet {
 public:
  static inline int shots = 0;
  void Shoot() override { ++shots; }
};

// A rifle with a camera, a read-out, a muzzle and a bullet template; the pools are emptied after each test.
class Gun_RifleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimComponents();
    engine::RegisterFxComponents();
    fpskit::RegisterFpsKitComponents();
    engine::ComponentTypes::Register<CountingBullet>("CountingBullet");
    CountingBullet::shots = 0;
  }
  // The pools are static and outlive the engine, so they are emptied for the next test to start
  // without copies from this one.
  void TearDown() override {
    EngineFixture::TearDown();
    fpskit::S_ObjectSpawner<engine::Transform, fpskit::M_GenericBullet>::ClearOutDictionary();
    fpskit::S_ObjectSpawner<engine::Transform>::ClearOutDictionary();
  }
  // `fields`: the rifle's own, after its references.
  void Load(const std::string& fields) {
    // `fields` follows a comma and closes the rifle's entry, so it must hold at least one field.
    // The rate of 0.2 s is fixed here, and the shot ranges in the tests depend on it.
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Camera", "position": [0, 1.5, 0]},
      {"name": "Readout", "components": [{"type": "TextMesh"}]},
      {"name": "Bullet", "active": false, "components": [{"type": "CountingBullet"}]},
      {"name": "Rifle", "components": [{"type": "Gun_Rifle", "weaponInfo": {"fireRate": 0.2},
        "bullet": "Bullet", "camObj": "Camera", "ammoCountTxt": "Readout", )" +
                                               fields + "}]}]}");
    ASSERT_TRUE(Engine().LoadSceneNow("First"));
    Step(30);  // past the first fire-rate interval
  }
  Gun_Rifle& Rifle() { return *Engine().ActiveScene().Find("Rifle")->GetComponent<Gun_Rifle>(); }
  std::string Readout() { return Engine().ActiveScene().Find("Readout")->GetComponent<engine::TextMesh>()->text; }
  // Pulls the trigger every frame for `frames` frames.
  void Hold(int frames) {
    // The pull comes before the step, so Hold(1) is exactly one pull, made in the frame where Load
    // or the last Hold stopped.
    for (int frame = 0; frame < frames; ++frame) {
      Rifle().FireWeapon();
      Step(1);
    }
  }
};

TEST_F(Gun_RifleTest, HeldDownItFiresPooledBulletsFromTheCameraAtItsRate) {
  Load(R"("bulletsPerMag": 30, "bulletCounter": 30, "bulletsTotal": 90)");
  EXPECT_EQ(Readout(), "Ammo 30 / 90") << "shown from the start";
  Hold(60);
  // One second holds five intervals of 0.2 s; the lower bound allows for an interval that ends
  // between two frames.
  EXPECT_GE(CountingBullet::shots, 4);
  EXPECT_LE(CountingBullet::shots, 5);
  EXPECT_EQ(Rifle().bulletCounter, 30 - CountingBullet::shots);
  EXPECT_EQ(Readout(), engine::Cat("Ammo ", 30 - CountingBullet::shots, " / 90"));
  // Each comparison adds 1 for a bullet standing exactly at the camera's position and 0 for one
  // elsewhere.
  int fromCamera = 0;
  for (const CountingBullet* copy : Engine().FindObjectsOfType<CountingBullet>(true))
    fromCamera += copy->transform().Position() == glm::vec3(0, 1.5f, 0);
  EXPECT_GE(fromCamera, 1) << "pooled copies leave from the camera";
}

// An empty magazine takes the pull that would have fired to refill from the reserve, as far as it goes.
TEST_F(Gun_RifleTest, AnEmptyMagazineRefillsFromTheReserveOnThePull) {
  // With a magazine of 30, a reserve of 90 gives 30 loaded and 60 left, a reserve of 5 gives 5 and
  // 0, and with no reserve the rifle stays empty.
  const struct {
    int reserve;
    int loadedAfter, reserveAfter;
    int shots;  // within a second of holding the trigger
  } cases[] = {{90, 30, 60, 3}, {5, 5, 0, 3}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reserve);
    CountingBullet::shots = 0;
    Load(engine::Cat(R"("bulletsPerMag": 30, "bulletCounter": 0, "bulletsTotal": )", c.reserve));
    Hold(1);
    EXPECT_EQ(CountingBullet::shots, 0) << "the refill takes the pull";
    EXPECT_EQ(Rifle().bulletCounter, c.loadedAfter);
    EXPECT_EQ(Rifle().bulletsTotal, c.reserveAfter);
    EXPECT_EQ(Readout(), engine::Cat("Ammo ", c.loadedAfter, " / ", c.reserveAfter));
    Hold(60);
    // The refill has used up an interval, so the second that follows gives 3 to 5 shots. The
    // reserve of 5 is enough for that range too.
    EXPECT_GE(CountingBullet::shots, c.shots);
    EXPECT_LE(CountingBullet::shots, c.shots + 2);
    RestartEngine();
  }
}

// Without templates, a muzzle or a read-out the rounds still count down.
TEST_F(Gun_RifleTest, ARifleWithoutItsPartsStillCountsItsRounds) {
  // Written out here because Load always adds the references this test leaves out. With no reserve
  // there is no refill, so the count can reach 0 and stay there.
  WriteAsset("scenes/First.json",
             R"({"objects": [{"name": "Rifle", "components": [{"type": "Gun_Rifle", "bulletCounter": 3, "bulletsTotal": 0}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  Step(30);
  EXPECT_EQ(Rifle().bulletCounter, 3);
  Hold(60);
  EXPECT_EQ(Rifle().bulletCounter, 0);
  EXPECT_EQ(CountingBullet::shots, 0);
}

}  // namespace
