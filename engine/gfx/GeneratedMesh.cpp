/*
 * Tracks the enabled generated meshes in one shared list; each remembers its slot, through which
 * disabling or destruction takes it out.
 */
#include "engine/gfx/GeneratedMesh.h"

namespace engine {
namespace {
LiveList<GeneratedMesh>& Live() {
  static LiveList<GeneratedMesh> list;
  return list;
}
}  // namespace

GeneratedMesh::~GeneratedMesh() { Live().Remove(slot_); }

const std::vector<GeneratedMesh*>& GeneratedMesh::All() { return Live().Items(); }

void GeneratedMesh::OnEnable() { Live().Add(*this, slot_); }
void GeneratedMesh::OnDisable() { Live().Remove(slot_); }

}  // namespace engine
