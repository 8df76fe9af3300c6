#pragma once
#include <memory>

#include "render/LightPlan.h"
#include "render/MeshBuilder.h"

namespace engine {
class Mesh;
}
namespace world {
class Chunk;
}

namespace render {

// Turns the 16³ cells of a chunk into a mesh through one shared MeshBuilder. Main thread only:
// the shared builder makes it non-reentrant, and its content lasts only until the next build.
class ChunkBuilder {
 public:
  // Clears the shared builder and lets every block at world y >= 1 append itself, x fastest, then y, then z.
  static void Build(const world::Chunk& chunk, bool onlyLight);
  // Null when the chunk has no visible face (the given mesh is dropped); else `mesh` (or a new one) filled.
  static std::shared_ptr<engine::Mesh> BuildChunk(std::shared_ptr<engine::Mesh> mesh, const world::Chunk& chunk);
  // The same, also leaving in `plan` what a light-only rebuild of this mesh needs.
  static std::shared_ptr<engine::Mesh> BuildChunk(std::shared_ptr<engine::Mesh> mesh, const world::Chunk& chunk,
                                                  LightPlan& plan);
  // Replaces only the mesh's colours; valid while the chunk and its border cells are as at the last full build.
  static void BuildChunkLighting(engine::Mesh& mesh, const world::Chunk& chunk);
  // The same colours from the plan of the mesh's full build, reading no block, while no cell the plan rests on
  // has changed; after a change only in the chunks that share no side with this one, as above, and the plan is
  // renewed. False, the mesh untouched, when the plan is not of this mesh or a cell that decides the mesh's faces
  // (in the chunk or in one sharing a side with it) has changed: the chunk needs a full build.
  [[nodiscard]] static bool BuildChunkLighting(engine::Mesh& mesh, const world::Chunk& chunk, LightPlan& plan);
  static MeshBuilder& GetMeshData();
};

}  // namespace render
