/*
 * Builds a wire cube out of thin boxes and makes sure its object can draw it. Awake fills in only
 * what is absent, so a mesh or material already set on the object wins over the fields. BuildMesh
 * places the bars and AddBox appends each one to shared vertex and index lists, which become a
 * single mesh.
 */
#include "game/edit/BlockMarker.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"

namespace game {
namespace {
// Corners u, v of a face with outward normal n run -u-v, -u+v, +u+v, +u-v, which is clockwise
// seen from outside when u × v = -n.
void AddBox(const glm::vec3& centre, const glm::vec3& half, std::vector<glm::vec3>& vertices,
            std::vector<uint32_t>& triangles) {
  static constexpr std::array<glm::vec3, 6> kNormals{glm::vec3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                                     {0, -1, 0},         {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : kNormals) {
    // Some axis at right angles to n. As u = n × v, u × v comes out as -n, the order the winding
    // needs: n = (1, 0, 0) and v = (0, 1, 0) give u = (0, 0, 1) and u × v = (-1, 0, 0).
    const glm::vec3 v = n.y != 0.0f ? glm::vec3{0, 0, 1} : glm::vec3{0, 1, 0};
    const glm::vec3 u = glm::cross(n, v);
    // Taken before the corners are added, so the indices below count from this face's own four
    // vertices.
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const glm::vec2 corner : {glm::vec2{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
      vertices.push_back(centre + (n + u * corner.x + v * corner.y) * half);
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(first + i);
  }
}
}  // namespace

engine::FieldTable BlockMarker::Fields() {
  return engine::FieldTable()
      .Add("size", &BlockMarker::size, 0.01, 100.0)
      .Add("thickness", &BlockMarker::thickness, 0.001, 10.0)
      .Add("color", &BlockMarker::color, 0.0, 1.0);
}

void BlockMarker::Awake() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
  if (!filter->mesh) filter->mesh = BuildMesh(size, thickness);
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
  // The shadow flags are set only along with the default material; a renderer that brings its own
  // keeps its flags.
  if (renderer->materials.empty()) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Load("Unlit"), "BlockMarker");
    material->SetColor("_Color", color);
    renderer->materials = {material};
    renderer->castShadows = false;
    renderer->receiveShadows = false;
  }
}

std::shared_ptr<engine::Mesh> BlockMarker::BuildMesh(float size, float thickness) {
  const float h = size * 0.5f, t = thickness * 0.5f;
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> triangles;
  // With size 1.02 and thickness 0.03, h is 0.51 and t 0.015, so a bar reaches 0.525 from the
  // centre along its axis. For axis 0, a sets y and b sets z, giving four bars along x.
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 half(t);
    half[axis] = h + t;  // overlaps the bars of the other axes at the corners
    for (const float a : {-h, h})
      for (const float b : {-h, h}) {
        glm::vec3 centre(0.0f);
        centre[(axis + 1) % 3] = a;
        centre[(axis + 2) % 3] = b;
        AddBox(centre, half, vertices, triangles);
      }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace game
