#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "fpskit/pool/PoolFixture.h"
#include "fpskit/weapons/M_RegularBullet.h"
#include "fpskit/weapons/M_Surface.h"
#include "fpskit/weapons/M_TracerBullet.h"
#include "fpskit/weapons/O_DamageObj.h"

namespace {
using engine::GameObject;
using engine::Transform;
using fpskit::M_RegularBullet;
using fpskit::O_DamageObj;
using pool_test::BulletPool;
using pool_test::TransformPool;

// Keeps the damage descriptions it is sent.
class DamageProbe : public engine::Component {
 public:
  DamageProbe() { Receive("TakeDamage", &DamageProbe::TakeDamage); }
  void TakeDamage(const O_DamageObj& damage) { received.push_back(damage); }
  std::vector<O_DamageObj> received;
};

class M_RegularBulletTest : public pool_test::PoolFixture {
 protected:
  // A box 1 m across, its near face at z = 10, receiving damage.
  GameObject& Target(const glm::vec3& centre = {0, 0, 10.5f}) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition(centre);
    target.AddComponent<engine::BoxCollider>();
    target.AddComponent<DamageProbe>();
    return target;
  }
  // An active bullet at the origin looking along +z.
  M_RegularBullet& Bullet() {
    GameObject& object = GameObject::Create("Bullet");
    auto& bullet = object.AddComponent<M_RegularBullet>();
    bullet.damageInfo.damageInfo.damage = 7;
    bullet.damageInfo.damageInfo.typeOfDamage = O_DamageObj::TypeOfDamage::Light;
    bullet.damageInfo.damageInfo.weaponType = O_DamageObj::WeaponType::Dart;
    return bullet;
  }
};

TEST_F(M_RegularBulletTest, AHitSendsTheDamageWithItsHitAndGoesBackToThePool) {
  const DamageProbe& probe = *Target().GetComponent<DamageProbe>();
  M_RegularBullet& bullet = Bullet();
  bullet.transform().SetPosition({0.2f, -0.1f, 0});
  bullet.Shoot();
  ASSERT_EQ(probe.received.size(), 1u);
  const O_DamageObj::GiveDamage& damage = probe.received[0].damageInfo;
  EXPECT_EQ(damage.damage, 7);
  EXPECT_EQ(damage.typeOfDamage, O_DamageObj::TypeOfDamage::Light);
  EXPECT_EQ(damage.weaponType, O_DamageObj::WeaponType::Dart);
  EXPECT_EQ(damage.trans.Get(), &bullet.transform());
  EXPECT_NEAR(glm::distance(damage.hitInfo.point, glm::vec3(0.2f, -0.1f, 10)), 0.0f, 1e-4f);
  EXPECT_NEAR(damage.hitInfo.distance, 10.0f, 1e-4f);
  EXPECT_FALSE(bullet.gameObject().ActiveSelf());
}

// A miss, a target beyond reach or off the bullet's layers: no message, and the bullet still goes back.
TEST_F(M_RegularBulletTest, AMissSendsNothingAndStillGoesBack) {
  const struct {
    const char* name;
    float distance;
    uint32_t layers;
    glm::vec3 facing;
  } cases[] = {{"looking away", 500, engine::kDefaultRaycastLayers, {0, 180, 0}},
               {"out of reach", 9.5f, engine::kDefaultRaycastLayers, {0, 0, 0}},
               {"not on its layers", 500, ~1u, {0, 0, 0}}};
  const DamageProbe& probe = *Target().GetComponent<DamageProbe>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M_RegularBullet& bullet = Bullet();
    bullet.bulletInfo.distance = c.distance;
    bullet.bulletInfo.layerMask = c.layers;
    bullet.transform().SetRotation(engine::EulerToQuat(c.facing));
    bullet.Shoot();
    EXPECT_TRUE(probe.received.empty());
    EXPECT_FALSE(bullet.gameObject().ActiveSelf());
  }
}

// Shots start at the camera, inside the player's own capsule: the ray goes through it.
TEST_F(M_RegularBulletTest, AShotFromInsideACapsuleHitsWhatIsBeyond) {
  const DamageProbe& probe = *Target().GetComponent<DamageProbe>();
  GameObject& player = GameObject::Create("Player");
  player.AddComponent<engine::CapsuleCollider>();
  player.AddComponent<DamageProbe>();
  M_RegularBullet& bullet = Bullet();
  bullet.transform().SetPosition({0, 0.3f, 0});
  bullet.Shoot();
  EXPECT_TRUE(player.GetComponent<DamageProbe>()->received.empty());
  EXPECT_EQ(probe.received.size(), 1u);
}

// The push (3.5 N along the shot, for one 0.02 s step) is applied at the hit point: a 2 kg box hit
// off its centre also starts to turn, one hit at its centre does not.
TEST_F(M_RegularBulletTest, APhysicsBodyIsPushedAtTheHitPoint) {
  const struct {
    float offset;
    bool turns;
  } cases[] = {{0.0f, false}, {0.4f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    GameObject& target = Target({c.offset * 20, 0, 10.5f});
    auto& body = target.AddComponent<engine::Rigidbody>();
    body.mass = 2;
    body.useGravity = false;
    M_RegularBullet& bullet = Bullet();
    bullet.transform().SetPosition({c.offset * 20 + c.offset, 0, 0});
    bullet.Shoot();
    Step(3);  // a frame may hold no physics step
    EXPECT_NEAR(glm::distance(body.velocity(), glm::vec3(0, 0, 3.5f / 2 * 0.02f)), 0.0f, 1e-4f);
    EXPECT_EQ(glm::length(body.angularVelocity()) > 0.1f, c.turns) << body.angularVelocity().y;
    if (c.turns) {
      EXPECT_LT(body.angularVelocity().y, 0.0f) << "pushed forward on its +x side, it turns about -y";
    }
  }
}

// Fired as a gun fires it: taken from the two-type pool, shot through its saved component; it is
// free again at once, so one copy serves every shot.
TEST_F(M_RegularBulletTest, APooledBulletServesEveryShot) {
  Target();
  GameObject& bullet = Template("Bullet");
  bullet.AddComponent<M_RegularBullet>();
  Transform* first = nullptr;
  for (int shot = 0; shot < 5; ++shot) {
    Transform* copy = BulletPool::SpawnObject(bullet.transform(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    if (!first) first = copy;
    EXPECT_EQ(copy, first);
    fpskit::M_GenericBullet* shooter = BulletPool::GetSavedComp(*copy);
    ASSERT_NE(shooter, nullptr);
    shooter->Shoot();
    EXPECT_FALSE(copy->gameObject().ActiveSelf());
  }
  EXPECT_EQ(first->gameObject().GetComponent<DamageProbe>(), nullptr);
  EXPECT_EQ(PoolSize<BulletPool>("Bullet"), 1u);
}

// A bullet answers "TakeDamage" by ignoring it, without an error for an unread payload.
TEST_F(M_RegularBulletTest, ABulletIgnoresDamage) {
  M_RegularBullet& bullet = Bullet();
  engine::LogCapture log;
  bullet.gameObject().SendMessage("TakeDamage", O_DamageObj{}, engine::Receiver::Required);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(bullet.gameObject().ActiveSelf());
}

// The tracer casts the ray and places the impact, sends no damage, pushes nothing and stays active.
TEST_F(M_RegularBulletTest, ATracerPlacesTheImpactOnly) {
  GameObject& target = Target();
  auto& body = target.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  GameObject& tracerObject = GameObject::Create("Tracer");
  auto& tracer = tracerObject.AddComponent<fpskit::M_TracerBullet>();
  tracer.handleImpact.defaultImpact.markObj = &Template("Mark").transform();
  tracer.Shoot();
  Step(3);
  EXPECT_TRUE(target.GetComponent<DamageProbe>()->received.empty());
  EXPECT_EQ(body.velocity(), glm::vec3(0));
  EXPECT_TRUE(tracerObject.ActiveSelf());
  ASSERT_NE(tracer.handleImpact.tTrans.Get(), nullptr);
  EXPECT_EQ(tracer.handleImpact.tTrans->Parent(), &target.transform());
  EXPECT_NEAR(glm::distance(tracer.hitInfo.point, glm::vec3(0, 0, 10)), 0.0f, 1e-4f);
}

}  // namespace
