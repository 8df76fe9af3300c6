/*
 * Creates one persistent helper object on demand and uses its scene-load callback to clear the
 * spawners' dictionaries.
 */
#include "fpskit/pool/M_SpawnerHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"

namespace fpskit {
namespace {
constexpr const char* kName = "M_SpawnerHelper";

bool SceneHasHelperObject() {
  engine::Engine& engine = engine::Engine::Instance();
  return engine.ActiveScene().Find(kName) || engine.PersistentScene().Find(kName);
}
}  // namespace

M_SpawnerHelper* M_SpawnerHelper::GetHelperComp() {
  // The name search covers both the active and the persistent scene, so no second helper is made;
  // if an object of that name exists but the reference is empty, the empty reference is returned.
  if (!helperComp && !SceneHasHelperObject()) {
    engine::GameObject& object = engine::GameObject::Create(kName);
    helperComp = &object.AddComponent<M_SpawnerHelper>();
    engine::DontDestroyOnLoad(object);
  }
  return helperComp.Get();
}

void M_SpawnerHelper::OnSceneLoaded(int) {
  // The two template forms are separate classes, so each needs its own call.
  S_ObjectSpawner<engine::Transform, M_GenericBullet>::ClearOutDictionary();
  S_ObjectSpawner<engine::Transform>::ClearOutDictionary();
}

}  // namespace fpskit
