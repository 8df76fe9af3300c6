#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"

namespace fpskit {

// A list of objects to pool, declared by data only: it spawns nothing and hands out nothing.
class M_ObjectSpawner : public engine::Component {
 public:
  struct SpawnedObjectInfo {
    engine::Ref<engine::Transform> trans;
    bool dontDestroyOnLoad = false;
    static engine::FieldTable Fields();
  };
  struct ObjectPool {
    struct Pool {
      engine::Ref<engine::GameObject> obj;
      std::vector<engine::Ref<engine::Component>> comps;
    };
    std::vector<Pool> pool;
    int indexCounter = 0;

    template <class T>
    T* GetNext() {
      return nullptr;
    }
  };

  std::vector<SpawnedObjectInfo> objectsToSpawn;
  static inline std::unordered_map<std::string, ObjectPool> spawnedObjs;

  static engine::FieldTable Fields();
};

}  // namespace fpskit
