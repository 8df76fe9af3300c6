#pragma once
#include <string>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/fx/FxRegistration.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "support/EngineFixture.h"

namespace pool_test {

using TransformPool = fpskit::S_ObjectSpawner<engine::Transform>;
using BulletPool = fpskit::S_ObjectSpawner<engine::Transform, fpskit::M_GenericBullet>;

// An engine with every component type the kit's prefabs name, and the kit's class-level pools
// empty before and after each test (they outlive engines).
class PoolFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterGfxComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterFxComponents();
    engine::RegisterAudioComponents();
    fpskit::RegisterFpsKitComponents();
    ClearPools();
  }
  void TearDown() override {
    ClearPools();
    EngineFixture::TearDown();
  }
  static void ClearPools() {
    TransformPool::ClearOutDictionary();
    BulletPool::ClearOutDictionary();
  }

  // An inactive template object, as pooled prefabs are kept in a scene.
  static engine::GameObject& Template(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    return object;
  }
  template <class Pool>
  static size_t PoolSize(const std::string& name) {
    const auto it = Pool::spawnedObjs.find(name);
    return it == Pool::spawnedObjs.end() ? 0 : it->second.aList.size();
  }
};

}  // namespace pool_test
