/*
 * Runs guns "A" and "B" in scenes written to disk by each test and checks when they fire, reload
 * and change places. Load builds a scene from GunEntry's JSON, forces gun 0 into view and waits
 * out its move-in clip, so a test starts with a gun that is ready. Pull goes through the
 * registry's current weapon and so follows a switch, while Gun looks at one named gun directly.
 * Shots are seen in two places: published_ hears the fire event, and the static count in
 * CountingBullet tells how many pooled bullets were really shot.
 */
#include "fpskit/weapons/Gun_Regular.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/TextMesh.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/FPS_Weapons.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::FPS_Weapons;
using fpskit::Gun_Regular;

// The count is static because the copies that shoot are made by the pool, out of the test's reach.
// It outlives a test, so SetUp has to zero it.
class CountingBullet : public fpskit::M_GenericBullet {
 public:
  static inline int shots = 0;
  void Shoot() override { ++shots; }
};

struct ShotCounter {
  int shots = 0;
  void Fired() { ++shots; }
};

// In seconds. SetUp writes these as the clips' last key times and the tests wait for the same
// values, so changing one here changes both.
constexpr float kMoveIn = 0.3f, kMoveOut = 0.2f, kReload = 0.5f;

// Guns "A" (number 0) and "B" (number 1) with their clips, a camera, a read-out and a bullet
// template; the pools and the registry are left empty after each test.
class Gun_RegularTest : public testing_support::EngineFixture {
 protected:
  // The component types have to be registered before Load, because the scene text names them by
  // string.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimComponents();
    engine::RegisterFxComponents();
    fpskit::RegisterFpsKitComponents();
    engine::ComponentTypes::Register<CountingBullet>("CountingBullet");
    CountingBullet::shots = 0;
    // Each clip moves Model from x = 0 at time 0 to x = 1 at time `length`, so its last key sets
    // how long it plays. The first entry spells out std::pair so that the braced ones after it can
    // convert to the same type.
    for (const auto& [clip, length] : {std::pair{"MoveIn", kMoveIn}, {"MoveOut", kMoveOut}, {"Reload", kReload},
                                       {"Fire", 0.1f}})
      WriteAsset(engine::Cat("clips/", clip, ".json"),
                 engine::Cat(R"({"name": ")", clip, R"(", "tracks": [{"path": "Model", "position": [[0, 0, 0, 0], [)",
                             length, R"(, 1, 0, 0]]}]})"));
    fpskit::FPS_Events::OnWeaponFire.Add<&ShotCounter::Fired>(published_);
  }
  // The listener goes first, since published_ dies with the fixture. The pools are static and
  // would carry entries for this test's objects into the next one. The registry is checked last,
  // once the engine has been torn down, because by then the guns should have taken themselves out.
  void TearDown() override {
    fpskit::FPS_Events::OnWeaponFire.Remove<&ShotCounter::Fired>(published_);
    EngineFixture::TearDown();
    fpskit::S_ObjectSpawner<engine::Transform, fpskit::M_GenericBullet>::ClearOutDictionary();
    fpskit::S_ObjectSpawner<engine::Transform>::ClearOutDictionary();
    EXPECT_TRUE(FPS_Weapons::GetWeaponList().empty()) << "the guns left the registry";
  }

  // `info` is spliced in after a comma as the last fields of weaponInfo, so it needs at least one
  // field and no trailing comma. Each clip entry names the gun's own object as its animationComp,
  // which is why that object also carries an Animation.
  static std::string GunEntry(const std::string& name, int index, const std::string& info) {
    std::string clips;
    for (const char* clip : {"MoveIn", "MoveOut", "Reload", "Fire"})
      clips += engine::Cat(clips.empty() ? "" : ", ", R"({"name": ")", clip, R"(", "animationComp": ")", name,
                           R"(", "clip": "clips/)", clip, R"(.json", "playMode": "Play"})");
    return engine::Cat(R"({"name": ")", name, R"(", "components": [{"type": "Animation"}, {"type": "Gun_Regular",
      "weaponFPSObj": {"name": ")", name, R"(", "index": )", index, R"(},
      "weaponAnimObj": {"animationsBasedOnName": [)", clips, R"(]},
      "weaponInfo": {"ammoCountTxt": "Readout", )", info, R"(}}], "children": [{"name": "Model"}]})");
  }
  // Loads guns with the given weaponInfo fields ("B" only when `second`) and shows the first.
  void Load(const std::string& info = R"("bulletCounter": 0)", bool second = true) {
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Camera", "position": [0, 1.5, 0]},
      {"name": "Readout", "components": [{"type": "TextMesh"}]},
      {"name": "Bullet", "active": false, "components": [{"type": "CountingBullet"}]},
      )" + GunEntry("A", 0, info) + (second ? ", " + GunEntry("B", 1, info) : "") + "]}");
    ASSERT_TRUE(Engine().LoadSceneNow("First"));
    // The guns get one frame to start up before one is forced into view. The wait after that
    // matters because a gun still moving in ignores the trigger.
    Step(1);
    FPS_Weapons::ForceSwitchWeapon(0);
    Wait(kMoveIn);
  }
  // Rounds up to whole frames at 60 a second and adds two to spare: 0.5 s becomes 30 + 2 = 32
  // frames.
  void Wait(float seconds) { Step(static_cast<int>(std::ceil(seconds * 60)) + 2); }
  // The name must be in the loaded scene, as the result of Find is dereferenced at once. The
  // reference belongs to that scene, so fetch it again after RestartEngine.
  Gun_Regular& Gun(const std::string& name) {
    return *Engine().ActiveScene().Find(name)->GetComponent<Gun_Regular>();
  }
  bool Shown(const std::string& name) { return Engine().ActiveScene().Find(name)->ActiveSelf(); }
  std::string Readout() { return Engine().ActiveScene().Find("Readout")->GetComponent<engine::TextMesh>()->text; }
  static void Pull() { FPS_Weapons::GetCurrentWeapon()->Fire(); }

  ShotCounter published_;
};

TEST_F(Gun_RegularTest, GunsStartHiddenAndTheShownOneFiresOnlyOnceMovedIn) {
  Load(R"("bulletCounter": 5)");
  EXPECT_TRUE(Shown("A"));
  EXPECT_FALSE(Shown("B"));
  FPS_Weapons::SwitchWeapon();  // A moves out, then B moves in
  Pull();
  EXPECT_EQ(published_.shots, 0) << "hiding";
  Wait(kMoveOut);
  EXPECT_FALSE(Shown("A"));
  EXPECT_TRUE(Shown("B"));
  Pull();
  EXPECT_EQ(published_.shots, 0) << "still moving in";
  Wait(kMoveIn);
  Pull();
  EXPECT_EQ(published_.shots, 1);
  // Of the three pulls only the last one fired, so the magazine goes from 5 to 4; a refused pull
  // costs no round.
  EXPECT_EQ(Gun("B").weaponInfo.bulletCounter, 4);
}

// Held down, the trigger fires at most once per fireRate; each shot is published, counted off the
// magazine, read out and sends a pooled bullet from the camera.
TEST_F(Gun_RegularTest, HoldingTheTriggerFiresAtTheFireRate) {
  Load(R"("bulletCounter": 65, "bulletsTotal": 285, "bullet": "Bullet", "camObj": "Camera")");
  for (int frame = 0; frame < 60; ++frame) {
    Pull();
    Step(1);
  }
  // The range allows for where the intervals fall between frames. The checks below use the actual
  // count: after 5 shots the magazine holds 60 and the read-out says "Bullets: 60/285".
  EXPECT_GE(published_.shots, 4);
  EXPECT_LE(published_.shots, 5);
  EXPECT_EQ(CountingBullet::shots, published_.shots);
  EXPECT_EQ(Gun("A").weaponInfo.bulletCounter, 65 - published_.shots);
  EXPECT_EQ(Readout(), engine::Cat("Bullets: ", 65 - published_.shots, "/285"));
  ASSERT_TRUE(Gun("A").tBullTrans);
  EXPECT_EQ(Gun("A").tBullTrans->Position(), glm::vec3(0, 1.5f, 0));
}

// A set template without the transform it leaves from is logged; the shot still counts.
TEST_F(Gun_RegularTest, ABulletWithoutACameraIsLoggedAndTheShotStillCounts) {
  Load(R"("bulletCounter": 3, "bullet": "Bullet")");
  // Capturing starts after Load, so the first entry comes from the pull and not from loading the
  // scene.
  engine::LogCapture log;
  Pull();
  EXPECT_EQ(published_.shots, 1);
  EXPECT_EQ(Gun("A").weaponInfo.bulletCounter, 2);
  EXPECT_EQ(CountingBullet::shots, 0);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_NE(log.Entries().front().message.find("camObj"), std::string::npos);
}

// A reload fills the magazine up to its size from the reserve, after the reload clip.
TEST_F(Gun_RegularTest, ReloadingFillsTheMagazineFromTheReserve) {
  // The magazine holds 65. With 30 loaded, 35 are taken and 350 becomes 315; a reserve of 10 is
  // used up and leaves the magazine part full.
  const struct {
    int loaded, reserve;
    int loadedAfter, reserveAfter;
  } cases[] = {
      {0, 350, 65, 285},
      {0, 10, 10, 0},
      {30, 350, 65, 315},  // rounds still loaded are topped up, not added to
      {65, 350, 65, 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::Cat(c.loaded, "/", c.reserve));
    Load(engine::Cat(R"("bulletCounter": )", c.loaded, R"(, "bulletsTotal": )", c.reserve), false);
    Gun_Regular& gun = Gun("A");
    FPS_Weapons::GetCurrentWeapon()->Reload();
    EXPECT_FALSE(gun.canFire);
    Wait(kReload);
    EXPECT_TRUE(gun.canFire);
    EXPECT_EQ(gun.weaponInfo.bulletCounter, c.loadedAfter);
    EXPECT_EQ(gun.weaponInfo.bulletsTotal, c.reserveAfter);
    EXPECT_EQ(Readout(), engine::Cat("Bullets: ", c.loadedAfter, "/", c.reserveAfter));
    RestartEngine();
  }
}

TEST_F(Gun_RegularTest, AnEmptyMagazineReloadsOnThePullAndNothingLeftDoesNothing) {
  // The pull finds no round, so it starts a reload instead of a shot: 65 of the 350 move into the
  // magazine and 285 stay.
  Load(R"("bulletCounter": 0, "bulletsTotal": 350)", false);
  Pull();
  EXPECT_EQ(published_.shots, 0);
  Wait(kReload);
  EXPECT_EQ(Gun("A").weaponInfo.bulletCounter, 65);
  EXPECT_EQ(Readout(), "Bullets: 65/285");
  RestartEngine();

  Load(R"("bulletCounter": 0, "bulletsTotal": 0)", false);
  Pull();
  // A reload clears canFire as soon as it starts, so a flag that is still set shows that none did.
  EXPECT_TRUE(Gun("A").canFire) << "no reload began";
  EXPECT_EQ(published_.shots, 0);
}

TEST_F(Gun_RegularTest, SwitchingCancelsAPendingReload) {
  Load();
  Pull();  // starts a reload
  FPS_Weapons::SwitchWeapon();
  // At 0.8 s this outlasts both the 0.5 s reload and the 0.5 s of moving out and in, so a reload
  // that was still pending would have filled the magazine by now.
  Wait(kReload + kMoveIn);
  EXPECT_EQ(Gun("A").weaponInfo.bulletCounter, 0);
  EXPECT_FALSE(Gun("A").canFire);
  EXPECT_FALSE(Shown("A"));
  EXPECT_TRUE(Gun("B").canFire);
}

// Switching to the weapon already current moves it out and in again; it ends shown and ready.
TEST_F(Gun_RegularTest, SwitchingToTheCurrentWeaponShowsItAgain) {
  const struct {
    const char* how;
    void (*switchTo)();
  } cases[] = {{"next of one", [] { FPS_Weapons::SwitchWeapon(); }}, {"by its number", [] { FPS_Weapons::SwitchWeapon(0); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Load(R"("bulletCounter": 5)", false);
    c.switchTo();
    Wait(kMoveOut + kMoveIn);
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Gun("A").canFire);
    Pull();
    EXPECT_EQ(published_.shots, 1);
    // published_ belongs to the fixture and keeps its count across RestartEngine, so it is cleared
    // by hand for the next case.
    published_.shots = 0;
    RestartEngine();
  }
}

}  // namespace
