/*
 * Ties the ChunkRenderer type to its string name in the engine's component registry.
 */
#include "render/RenderRegistration.h"

#include "blocks/BlockSet.h"
#include "engine/core/TypeRegistry.h"
#include "render/ChunkRenderer.h"

namespace render {

void RegisterRenderComponents() { engine::ComponentTypes::Register<ChunkRenderer>("ChunkRenderer"); }

}  // namespace render
