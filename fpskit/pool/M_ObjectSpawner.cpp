/*
 * Describes the spawn list and its entries for the field table; the static map of pools is shared
 * by all instances and stays out of it.
 */
#include "fpskit/pool/M_ObjectSpawner.h"

namespace fpskit {

engine::FieldTable M_ObjectSpawner::SpawnedObjectInfo::Fields() {
  return engine::FieldTable()
      .Add("trans", &SpawnedObjectInfo::trans)
      .Add("dontDestroyOnLoad", &SpawnedObjectInfo::dontDestroyOnLoad);
}

engine::FieldTable M_ObjectSpawner::Fields() {
  return engine::FieldTable().Add("objectsToSpawn", &M_ObjectSpawner::objectsToSpawn);
}

}  // namespace fpskit
