/*
 * Carries a chunk's mesh from block data to the scene, deferring work through two dirty flags that
 * Update consumes. A full build stores the mesh in the object's filter and leaves a light plan
 * behind; a light-only build replays that plan over the same mesh's colours. The plan must
 * therefore stay paired with the mesh it came from.
 */
#include "render/ChunkRenderer.h"

#include "blocks/BlockSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/gfx/MeshRenderer.h"
#include "render/ChunkBuilder.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace render {

engine::FieldTable ChunkRenderer::Fields() {
  return engine::FieldTable()
      .Add("blockSet", &ChunkRenderer::blockSet)
      .AddOpaque("chunk", "Chunk")
      .Add("dirty", &ChunkRenderer::dirty_)
      .Add("lightDirty", &ChunkRenderer::lightDirty_)
      .AddOpaque("filter", "MeshFilter");
}

ChunkRenderer* ChunkRenderer::CreateChunkRenderer(world::Vector3i pos, world::Map& map, world::Chunk& chunk) {
  engine::GameObject& object = engine::GameObject::Create(engine::Cat("(", pos.x, " ", pos.y, " ", pos.z, ")"));
  object.AddComponent<engine::MeshFilter>();
  auto& meshRenderer = object.AddComponent<engine::MeshRenderer>();
  meshRenderer.castShadows = false;
  meshRenderer.receiveShadows = false;
  auto& renderer = object.AddComponent<ChunkRenderer>();
  engine::Transform& transform = object.transform();
  transform.SetParent(&map.transform(), false);
  // Blocks build at chunk-local positions, so the object carries the offset: chunk (1, 0, 2)
  // starts at cell (16, 0, 32) before ToScene.
  transform.SetLocalPosition(map.ToScene(world::Chunk::ToWorldPosition(pos, world::Vector3i::zero)));
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform.SetLocalScale(glm::vec3(1.0f));
  renderer.blockSet = map.GetBlockSet();
  renderer.chunk = &chunk;
  return &renderer;
}

// Both builds do nothing while this pointer is null, so the filter is added before this component.
void ChunkRenderer::Awake() { filter_ = GetComponent<engine::MeshFilter>(); }

void ChunkRenderer::Update() {
  // A full build also writes colours, so it settles both flags.
  if (dirty_) {
    Build();
    dirty_ = false;
    lightDirty_ = false;
  } else if (lightDirty_) {
    BuildLighting();
    lightDirty_ = false;
  }
}

void ChunkRenderer::Build() {
  if (!filter_ || !chunk) return;
  filter_->mesh = ChunkBuilder::BuildChunk(std::move(filter_->mesh), *chunk, lightPlan_);
  if (!filter_->mesh) {
    engine::Destroy(gameObject());
    return;
  }
  // Sized after the build, one entry per submesh; without a block set the entries are null.
  if (auto* meshRenderer = GetComponent<engine::MeshRenderer>())
    meshRenderer->materials =
        blockSet ? blockSet->GetMaterials(filter_->mesh->SubMeshCount())
                 : std::vector<std::shared_ptr<engine::Material>>(static_cast<size_t>(filter_->mesh->SubMeshCount()));
}

void ChunkRenderer::BuildLighting() {
  if (!filter_ || !filter_->mesh || !chunk) return;
  // False means the plan no longer fits the mesh or a face-deciding stamp changed, so new colours
  // alone would not do.
  if (!ChunkBuilder::BuildChunkLighting(*filter_->mesh, *chunk, lightPlan_)) Build();
}

}  // namespace render
