/*
 * Sends damage messages to targets in a small loaded scene and checks the totals in three places:
 * the read-out's text, the kit's report and the component's own field. Hits go to the plate, which
 * carries the DamageTarget, while the tests and the report use the name of the object above it.
 */
#include "fpskit/arena/DamageTarget.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/TextMesh.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/weapons/O_DamageObj.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::DamageTarget;

// Two targets, each a plate below its named target, one with a read-out.
class DamageTargetTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterFxComponents();
    // The scene names its components by type, so both registrations have to come before the load.
    fpskit::RegisterFpsKitComponents();
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Shown", "children": [
        {"name": "Plate", "components": [{"type": "DamageTarget", "readOut": "Shown/Damage"}]},
        {"name": "Damage", "components": [{"type": "TextMesh"}]}]},
      {"name": "Bare", "children": [{"name": "Plate", "components": [{"type": "DamageTarget"}]}]}]})");
    ASSERT_TRUE(Engine().LoadSceneNow("First"));
    Step(1);
  }
  // Looks the plate up afresh on each call. The target must exist in the scene, as the pointers
  // are followed unchecked.
  engine::GameObject& Plate(const std::string& target) {
    return Engine().ActiveScene().Find(target)->transform().Find("Plate")->gameObject();
  }
  void Hit(const std::string& target, int32_t damage) {
    fpskit::O_DamageObj shot;
    shot.damageInfo.damage = damage;
    Plate(target).SendMessage("TakeDamage", shot, engine::Receiver::Required);
  }
  std::string Shown() {
    return Engine().ActiveScene().Find("Shown")->transform().Find("Damage")->gameObject().GetComponent<engine::TextMesh>()->text;
  }
};

// Bare has no read-out, and its 7 must not leak into Shown's text, which stays at 10 + 25 = 35.
TEST_F(DamageTargetTest, ShotsAddUpOnTheReadOutAndInTheKitsReport) {
  EXPECT_EQ(Shown(), "Damage 0");
  Hit("Shown", 10);
  Hit("Shown", 25);
  Hit("Bare", 7);
  EXPECT_EQ(Shown(), "Damage 35");
  int reported = 0;
  for (const fpskit::KitTargetState& target : fpskit::KitTargets()) {
    EXPECT_EQ(target.damageTaken, target.name == "Shown" ? 35 : 7) << target.name;
    // Counting the names keeps the loop from passing on an empty report.
    reported += target.name == "Shown" || target.name == "Bare";
  }
  EXPECT_EQ(reported, 2) << "named by the target above the plate";
  EXPECT_FALSE(fpskit::KitPlayer()) << "no kit character in this scene";
}

// A total past either end of the 32-bit range stops there instead of wrapping to the other sign.
TEST_F(DamageTargetTest, TheTotalSaturates) {
  // In the first two cases the first hit lands exactly on the limit and the second pushes past it.
  // The last shows that negative damage adds up normally below zero.
  const struct {
    int32_t first, second, total;
  } cases[] = {{INT32_MAX, 1, INT32_MAX}, {INT32_MIN, -1, INT32_MIN}, {-5, 3, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // The cases share one target, so the total left by the previous case is cleared.
    Plate("Bare").GetComponent<DamageTarget>()->damageTaken = 0;
    Hit("Bare", c.first);
    Hit("Bare", c.second);
    EXPECT_EQ(Plate("Bare").GetComponent<DamageTarget>()->damageTaken, c.total);
  }
}

}  // namespace
