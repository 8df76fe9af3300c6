/*
 * Tracks the enabled renderers for All(): OnEnable adds the component to one shared list, and both
 * OnDisable and the destructor take it out, so a destroyed renderer is not left behind there.
 */
#include "engine/gfx/MeshRenderer.h"

namespace engine {
namespace {
LiveList<MeshRenderer>& Live() {
  static LiveList<MeshRenderer> list;
  return list;
}
}  // namespace

MeshRenderer::~MeshRenderer() { Live().Remove(slot_); }

FieldTable MeshRenderer::Fields() {
  return FieldTable()
      .Add("materials", &MeshRenderer::materials)
      .Add("castShadows", &MeshRenderer::castShadows)
      .Add("receiveShadows", &MeshRenderer::receiveShadows);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Live().Items(); }

void MeshRenderer::OnEnable() { Live().Add(*this, slot_); }
void MeshRenderer::OnDisable() { Live().Remove(slot_); }

}  // namespace engine
