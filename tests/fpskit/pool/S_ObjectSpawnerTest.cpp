#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "fpskit/pool/M_SpawnerHelper.h"
#include "fpskit/weapons/M_RegularBullet.h"

namespace {
using engine::GameObject;
using engine::Transform;
using pool_test::BulletPool;
using pool_test::TransformPool;

// Tells copies apart by the template they came from, and records when and where a copy woke.
class Probe : public engine::Component {
 public:
  int tag = 0;
  int wakes = 0;
  glm::vec3 enabledAt{-1.0f};
  void Awake() override { ++wakes; }
  void OnEnable() override { enabledAt = transform().Position(); }
};

class S_ObjectSpawnerTest : public pool_test::PoolFixture {
 protected:
  void SetUp() override {
    PoolFixture::SetUp();
    engine::ComponentTypes::Register<Probe>("Probe");  // copies carry only registered components
  }
  static GameObject& Tagged(const std::string& name, int tag) {
    GameObject& object = Template(name);
    object.AddComponent<Probe>().tag = tag;
    return object;
  }
  static int TagOf(const Transform* copy) {
    const Probe* probe = copy ? copy->gameObject().GetComponent<Probe>() : nullptr;
    return probe ? probe->tag : -1;
  }
};

// Any holder of a template of that name, or of one of its copies, reaches the one pool: its copies
// are the first template's and carry its name.
TEST_F(S_ObjectSpawnerTest, TemplatesAndCopiesOfOneNameShareAPool) {
  engine::LogCapture log;
  Transform& first = Tagged("Spark", 1).transform();
  Transform& second = Tagged("Spark", 2).transform();
  Transform* a = TransformPool::SpawnObject(first);
  Transform* b = TransformPool::SpawnObject(second);
  Transform* c = TransformPool::SpawnObject(*a);
  EXPECT_EQ(TagOf(a), 1);
  EXPECT_EQ(TagOf(b), 1);
  EXPECT_EQ(TagOf(c), 1);
  for (const Transform* copy : {a, b, c}) {
    EXPECT_EQ(copy->gameObject().Name(), "Spark");
    EXPECT_TRUE(copy->gameObject().ActiveSelf());
  }
  EXPECT_EQ(TransformPool::spawnedObjs.size(), 1u);
  EXPECT_EQ(PoolSize<TransformPool>("Spark"), 3u);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(first.gameObject().ActiveSelf()) << "the template itself is never handed out";
}

// A pool of components: a template of another class under the same name still gets the first one's
// copies, and says so.
TEST_F(S_ObjectSpawnerTest, ATemplateOfAnotherTypeIsToldItGetsTheFirstOnes) {
  using GunPool = fpskit::S_ObjectSpawner<fpskit::M_GenericBullet>;
  GunPool::ClearOutDictionary();
  auto& regular = Template("Round").AddComponent<fpskit::M_RegularBullet>();
  auto& generic = Template("Round").AddComponent<fpskit::M_GenericBullet>();
  engine::LogCapture log;
  GunPool::SpawnObject(regular);
  EXPECT_TRUE(log.Entries().empty());
  fpskit::M_GenericBullet* copy = GunPool::SpawnObject(generic);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Wrong Type Called For; M_RegularBullet :converting now to; M_GenericBullet"));
  EXPECT_NE(dynamic_cast<fpskit::M_RegularBullet*>(copy), nullptr);
  GunPool::ClearOutDictionary();
}

// Taking faster than copies come back grows the pool; afterwards the first free copy in creation
// order wins.
TEST_F(S_ObjectSpawnerTest, GrowsWhenAllAreInUseAndReusesInListOrder) {
  Transform& spark = Tagged("Spark", 1).transform();
  std::vector<Transform*> copies;
  for (int i = 0; i < 3; ++i) copies.push_back(TransformPool::SpawnObject(spark));
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_NE(copies[1], copies[2]);
  EXPECT_EQ(PoolSize<TransformPool>("Spark"), 3u);

  TransformPool::DespawnObject(*copies[2]);
  TransformPool::DespawnObject(*copies[0]);
  EXPECT_FALSE(copies[0]->gameObject().ActiveSelf());
  EXPECT_EQ(TransformPool::SpawnObject(spark), copies[0]);
  EXPECT_EQ(TransformPool::SpawnObject(spark), copies[2]);
  EXPECT_NE(TransformPool::SpawnObject(spark), copies[1]);
  EXPECT_EQ(PoolSize<TransformPool>("Spark"), 4u);
}

TEST_F(S_ObjectSpawnerTest, MakeListMakesAtLeastOneCopyOnceAName) {
  const struct {
    int howMany;
    size_t made;
  } cases[] = {{-2, 1}, {0, 1}, {1, 1}, {5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.howMany);
    TransformPool::ClearOutDictionary();
    const std::string name = "Spark " + std::to_string(c.howMany);
    Transform& spark = Tagged(name, 1).transform();
    TransformPool::MakeList(spark, c.howMany);
    EXPECT_EQ(PoolSize<TransformPool>(name), c.made);
    TransformPool::MakeList(spark, 9);
    EXPECT_EQ(PoolSize<TransformPool>(name), c.made) << "a second list for the name does nothing";
    for (const auto& copy : TransformPool::spawnedObjs.at(name).aList) EXPECT_FALSE(copy->gameObject().ActiveSelf());
  }
}

// Copies sleep until they are taken, even of an active template, and wake where they were placed.
TEST_F(S_ObjectSpawnerTest, CopiesWakeOnlyWhenTakenAndWhereTheyArePlaced) {
  GameObject& active = GameObject::Create("Spark");
  const int templateWakes = active.AddComponent<Probe>().wakes;  // copies start from the template's count
  TransformPool::MakeList(active.transform(), 3);
  for (const auto& copy : TransformPool::spawnedObjs.at("Spark").aList) {
    ASSERT_NE(copy->gameObject().GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy->gameObject().GetComponent<Probe>()->wakes, templateWakes);
  }

  const glm::vec3 at{4, 5, 6};
  const glm::quat facing = engine::EulerToQuat({0, 90, 0});
  Transform* copy = TransformPool::SpawnObject(active.transform(), at, facing);
  ASSERT_NE(copy->gameObject().GetComponent<Probe>(), nullptr);
  const Probe& probe = *copy->gameObject().GetComponent<Probe>();
  EXPECT_EQ(probe.wakes, templateWakes + 1);
  EXPECT_EQ(probe.enabledAt, at) << "placed before it woke";
  EXPECT_NEAR(glm::distance(copy->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// A copy destroyed behind the pool's back is never handed out again, in either pool family; the
// two-type pool keeps each copy's saved component beside it.
TEST_F(S_ObjectSpawnerTest, ACopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
  Transform& spark = Tagged("Spark", 1).transform();
  GameObject& bullet = Template("Bullet");
  bullet.AddComponent<fpskit::M_RegularBullet>();
  for (bool twoType : {false, true}) {
    SCOPED_TRACE(twoType ? "two-type pool" : "single-type pool");
    const auto take = [&] {
      return twoType ? BulletPool::SpawnObject(bullet.transform()) : TransformPool::SpawnObject(spark);
    };
    Transform* doomed = take();
    const engine::Ref<Transform> doomedRef = doomed;
    doomed->gameObject().SetActive(false);
    engine::Destroy(doomed->gameObject());
    Transform* instead = take();
    EXPECT_NE(instead, doomed) << "going at the end of this frame";
    Step();
    EXPECT_FALSE(doomedRef);
    instead->gameObject().SetActive(false);
    Transform* next = take();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, instead);
    if (twoType) {
      EXPECT_EQ(BulletPool::GetSavedComp(*next), next->gameObject().GetComponent<fpskit::M_GenericBullet>());
      EXPECT_EQ(PoolSize<BulletPool>("Bullet"), BulletPool::spawnedObjs.at("Bullet").sList.size());
    }
  }
}

TEST_F(S_ObjectSpawnerTest, SavedComponentsOfUnknownObjectsAreLoggedAndNull) {
  GameObject& bullet = Template("Bullet");
  auto& component = bullet.AddComponent<fpskit::M_RegularBullet>();
  Transform* copy = BulletPool::SpawnObject(bullet.transform());
  EXPECT_NE(BulletPool::GetSavedComp(*copy), &component);
  EXPECT_EQ(BulletPool::GetSavedComp(*copy), copy->gameObject().GetComponent<fpskit::M_GenericBullet>());

  engine::LogCapture log;
  EXPECT_EQ(BulletPool::GetSavedComp(bullet.transform()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No such saved comp; Bullet"));
  EXPECT_EQ(BulletPool::GetSavedComp(Template("Stranger").transform()), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No such saved object; Stranger"));
}

// A scene change destroys the copies and the template. Without the helper object the pool outlives
// them, and a template of the same name in the new scene gets live copies; with it, the pools are
// emptied on load.
TEST_F(S_ObjectSpawnerTest, AfterASceneChangeNoCopyOfTheOldSceneIsHandedOut) {
  TransformPool::MakeList(Tagged("Spark", 1).transform(), 2);
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  ASSERT_EQ(TransformPool::spawnedObjs.size(), 1u);
  Transform* copy = TransformPool::SpawnObject(Tagged("Spark", 2).transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TagOf(copy), 2);
  EXPECT_EQ(&copy->gameObject().GetScene(), &Engine().ActiveScene());

  fpskit::M_SpawnerHelper* helper = fpskit::M_SpawnerHelper::GetHelperComp();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(fpskit::M_SpawnerHelper::GetHelperComp(), helper);
  BulletPool::MakeList(Template("Bullet").transform(), 1);
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  EXPECT_TRUE(TransformPool::spawnedObjs.empty());
  EXPECT_TRUE(BulletPool::spawnedObjs.empty());
  EXPECT_EQ(fpskit::M_SpawnerHelper::GetHelperComp(), helper) << "kept across the load";
}

// The helper appears when a pool first grows; it is an empty object, so nothing collides with it.
TEST_F(S_ObjectSpawnerTest, TheHelperObjectMadeOnGrowthStopsNoShot) {
  Transform& spark = Tagged("Spark", 1).transform();
  TransformPool::SpawnObject(spark);
  EXPECT_EQ(fpskit::M_SpawnerHelper::helperComp.Get(), nullptr);
  TransformPool::SpawnObject(spark);
  ASSERT_NE(fpskit::M_SpawnerHelper::helperComp.Get(), nullptr);
  const GameObject& helper = fpskit::M_SpawnerHelper::helperComp->gameObject();
  EXPECT_EQ(helper.Name(), "M_SpawnerHelper");
  EXPECT_EQ(helper.Components().size(), 1u);
  Step(2);
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

}  // namespace
