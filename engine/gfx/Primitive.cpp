/*
 * Builds the cube mesh from a table of six faces and puts together objects that show and collide
 * with it. CreatePrimitive makes the object and passes it to AddPrimitive, which builds a new mesh
 * on each call.
 */
#include "engine/gfx/Primitive.h"

#include <array>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {
struct Face {
  glm::vec3 normal, right, up;  // right and up as seen from outside; up × right is the normal
};
// Corners run clockwise seen from outside (the front side); uvs read the right way round on every face.
constexpr std::array<Face, 6> kFaces = {{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                         {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                         {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                         {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                         {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}};
}  // namespace

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
  if (name == "Cube") return PrimitiveType::Cube;
  return std::nullopt;
}

std::shared_ptr<Mesh> BuildCubeMesh() {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> triangles;
  for (const Face& f : kFaces) {
    // Index of this face's first vertex: 0, 4, 8 and so on up to 20.
    const auto first = static_cast<uint32_t>(positions.size());
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
      // For the +x face, corner (0, 1) gives (0.5, 0, 0) - 0.5 * right + 0.5 * up = (0.5, 0.5,
      // -0.5).
      positions.push_back(0.5f * f.normal + (corner.x - 0.5f) * f.right + (corner.y - 0.5f) * f.up);
      normals.push_back(f.normal);
      uv.push_back(corner);
    }
    // Two triangles share the diagonal 0-2; the second face gets 4, 5, 6 and 4, 6, 7. Reversing
    // the order would turn the face inwards and have it culled.
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(first + i);
  }
  auto mesh = std::make_shared<Mesh>();
  // Vertices go first: a changed count drops the other streams and the triangles, and indices are
  // checked against the vertices already set.
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void AddPrimitive(GameObject& object, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      object.AddComponent<MeshFilter>().mesh = BuildCubeMesh();
      object.AddComponent<MeshRenderer>().materials = {Material::Load("materials/Default.json")};
      object.AddComponent<BoxCollider>();
      break;
  }
}

GameObject& CreatePrimitive(PrimitiveType type, std::string name) {
  GameObject& object = GameObject::Create(std::move(name));
  AddPrimitive(object, type);
  return object;
}

}  // namespace engine
