#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/MeshFilter.h"
#include "render/LightPlan.h"
#include "world/Vector3i.h"

namespace blocks {
class BlockSet;
}
namespace world {
class Chunk;
class Map;
}  // namespace world

namespace render {

// Draws one chunk's mesh with one material per atlas, on a scene object of its own under the map.
// Rebuilds only when asked: SetDirty (blocks changed) or SetLightDirty (only light changed), once
// per frame in Update. A full rebuild that finds nothing to draw destroys the renderer's object.
class ChunkRenderer : public engine::Component {
 public:
  std::shared_ptr<blocks::BlockSet> blockSet;
  world::Chunk* chunk = nullptr;

  static engine::FieldTable Fields();

  // A new object "(x y z)" under the map's object at the scene position of chunk pos, carrying a mesh filter, a mesh renderer
  // without shadows and the returned renderer. No mesh until the first build.
  static ChunkRenderer* CreateChunkRenderer(world::Vector3i pos, world::Map& map, world::Chunk& chunk);

  void SetDirty() { dirty_ = true; }
  void SetLightDirty() { lightDirty_ = true; }
  bool IsDirty() const { return dirty_; }
  bool IsLightDirty() const { return lightDirty_; }

  void Awake() override;
  void Update() override;

  // Full rebuild; destroys this renderer's object when the chunk has no visible face.
  void Build();
  // Colours only, or a full rebuild when the chunk's faces may have changed since the last; nothing when there is
  // no mesh yet.
  void BuildLighting();

 private:
  bool dirty_ = false;
  bool lightDirty_ = false;
  engine::MeshFilter* filter_ = nullptr;
  LightPlan lightPlan_;  // of the mesh's last full build
};

}  // namespace render
