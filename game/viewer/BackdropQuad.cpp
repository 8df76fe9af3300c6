/*
 * Builds a flat rectangle of two triangles in Awake and gives it to the object's mesh filter,
 * adding one if needed. The mesh is built from `size` at that moment, so a later change does not
 * reshape it.
 */
#include "game/viewer/BackdropQuad.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshFilter.h"

namespace game {

engine::FieldTable BackdropQuad::Fields() {
  return engine::FieldTable().Add("size", &BackdropQuad::size, 0.001, 100000.0);
}

void BackdropQuad::Awake() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
  filter->mesh = BuildMesh(size);
}

std::shared_ptr<engine::Mesh> BackdropQuad::BuildMesh(glm::vec2 size) {
  const glm::vec2 h = size * 0.5f;
  auto mesh = std::make_shared<engine::Mesh>();
  // Corners run clockwise seen from above, the side that faces the camera.
  mesh->SetVertices({{-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}});
  mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  // Both triangles share the diagonal from corner 0 to corner 2 and keep the clockwise order.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

}  // namespace game
