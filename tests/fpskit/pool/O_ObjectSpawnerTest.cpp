#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "fpskit/pool/O_ObjectSpawner.h"
#include "fpskit/weapons/M_RegularBullet.h"

namespace {
using engine::GameObject;
using engine::Transform;
using fpskit::M_GenericBullet;
using Spawner = fpskit::O_ObjectSpawner<M_GenericBullet>;

using O_ObjectSpawnerTest = pool_test::PoolFixture;

TEST_F(O_ObjectSpawnerTest, HandsOutTheFirstFreeCopyActivatedWithItsParts) {
  GameObject& bullet = Template("Bullet");
  bullet.AddComponent<fpskit::M_RegularBullet>();
  Spawner pool(&bullet.transform(), 2);
  ASSERT_EQ(pool.list.size(), 2u);
  EXPECT_EQ(pool.counter, 0);
  EXPECT_FALSE(pool.gList[0]->ActiveSelf()) << "as active as the template";

  Transform* first = pool.GetNext();
  EXPECT_EQ(first, pool.list[0].Get());
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  Transform* second = pool.GetNext();
  EXPECT_EQ(pool.counter, 1);
  EXPECT_EQ(pool.GetTransform(), second);
  EXPECT_EQ(pool.GetGameObject(), &second->gameObject());
  EXPECT_EQ(pool.GetComponent(), second->gameObject().GetComponent<M_GenericBullet>());

  pool.Despawn(*first);
  EXPECT_EQ(pool.GetNext(), first);
  EXPECT_EQ(pool.counter, 0);
}

// Without a template there is nothing to copy: the pool stays empty and hands out nothing.
TEST_F(O_ObjectSpawnerTest, WithoutATemplateItHandsOutNothing) {
  Spawner pool(nullptr, 3);
  EXPECT_TRUE(pool.list.empty());
  EXPECT_EQ(pool.GetNext(), nullptr);
  EXPECT_EQ(pool.GetTransform(), nullptr);
  EXPECT_EQ(pool.GetComponent(), nullptr);
}

// A destroyed copy is dropped and replaced by a new copy; once the template is gone too, there is
// no copy to hand out rather than a dangling one.
TEST_F(O_ObjectSpawnerTest, DestroyedCopiesAndTemplateAreNeverUsed) {
  GameObject& bullet = Template("Bullet");
  Spawner pool(&bullet.transform(), 1);
  engine::Destroy(*pool.gList[0]);
  Step();
  Transform* replacement = pool.GetNext();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(pool.list.size(), 1u);
  EXPECT_EQ(pool.GetTransform(), replacement);

  replacement->gameObject().SetActive(false);
  engine::Destroy(replacement->gameObject());
  engine::Destroy(bullet);
  Step();
  EXPECT_EQ(pool.GetNext(), nullptr);
  EXPECT_TRUE(pool.list.empty());
}

}  // namespace
