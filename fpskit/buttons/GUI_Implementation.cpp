/*
 * Copies the four scene-set arrays into the object's mesh once, at creation; later changes to the
 * arrays have no effect on it.
 */
#include "fpskit/buttons/GUI_Implementation.h"

#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"

namespace fpskit {

engine::FieldTable GUI_Implementation::Fields() {
  return engine::FieldTable()
      .Add("points", &GUI_Implementation::points)
      .Add("triangles", &GUI_Implementation::triangles)
      .Add("uvs", &GUI_Implementation::uvs)
      .Add("normals", &GUI_Implementation::normals);
}

void GUI_Implementation::Awake() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) return;
  // A mesh already in the filter is refilled in place, so whatever else shares it changes too.
  if (!filter->mesh) filter->mesh = std::make_shared<engine::Mesh>();
  engine::Mesh& mesh = *filter->mesh;
  // Vertices go in first, since the triangle indices refer to them.
  mesh.SetVertices(points);
  // A negative index wraps past every vertex, so the mesh refuses it.
  mesh.SetTriangles(std::vector<uint32_t>(triangles.begin(), triangles.end()));
  mesh.SetUv(uvs);
  mesh.SetNormals(normals);
}

}  // namespace fpskit
