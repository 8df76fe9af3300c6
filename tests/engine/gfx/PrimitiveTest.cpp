/*
 * Checks the built-in cube, first as bare geometry and then as a live object in a scene. The
 * geometry test derives each triangle's facing from its winding and compares it with the stored
 * normals, positions and texture coordinates. The scene tests make cubes by a direct call and from
 * scene text, and check that both ways give one mesh filter and one renderer with the default
 * material unless the text says otherwise.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Primitive.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;

// Every triangle winds clockwise seen from outside (its face's normal by the winding points away
// from the centre and equals its vertices' normals), and each face spans the whole texture.
TEST(PrimitiveTest, CubeIsAUnitBoxOfTwentyFourVerticesFacingOutwards) {
  const auto mesh = engine::BuildCubeMesh();
  // Six faces of four vertices. The eight corners cannot be shared between faces, because each
  // face needs its own normal and texture coordinates there.
  ASSERT_EQ(mesh->VertexCount(), 24);
  EXPECT_EQ(mesh->GetBounds().min, glm::vec3(-0.5f));
  EXPECT_EQ(mesh->GetBounds().max, glm::vec3(0.5f));
  ASSERT_EQ(mesh->Normals().size(), 24u);
  ASSERT_EQ(mesh->Uv().size(), 24u);
  const std::vector<uint32_t>& triangles = mesh->GetTriangles();
  ASSERT_EQ(triangles.size(), 36u);
  std::set<std::pair<int, int>> facesSeen;  // (axis, sign)
  for (size_t t = 0; t < triangles.size(); t += 3) {
    const glm::vec3 a = mesh->Vertices()[triangles[t]], b = mesh->Vertices()[triangles[t + 1]],
                    c = mesh->Vertices()[triangles[t + 2]];
    // For the face at z = -0.5, going bottom left, top left, top right is clockwise seen from
    // outside, and the cross product gives (0, 0, -1), which points outwards.
    const glm::vec3 wound = glm::normalize(glm::cross(b - a, c - a));
    for (size_t i = 0; i < 3; ++i) {
      const glm::vec3 n = mesh->Normals()[triangles[t + i]];
      EXPECT_NEAR(glm::distance(n, wound), 0.0f, 1e-5f) << "triangle " << t / 3;
      // A vertex (0.5, -0.5, 0.5) with normal (1, 0, 0) gives 0.5; a normal facing inwards would
      // give -0.5.
      EXPECT_FLOAT_EQ(glm::dot(mesh->Vertices()[triangles[t + i]], n), 0.5f) << "on its face, facing out";
    }
    // The normal lies along an axis, so one component is near 1 or -1 and the others near 0. For
    // example, (0, -1, 0) is stored as axis 1, sign -1.
    const int axis = std::abs(wound.x) > 0.5f ? 0 : std::abs(wound.y) > 0.5f ? 1 : 2;
    facesSeen.insert({axis, wound[axis] > 0 ? 1 : -1});
  }
  // Twelve triangles leave six entries, since the two halves of a face insert the same pair.
  EXPECT_EQ(facesSeen.size(), 6u);
  for (int face = 0; face < 6; ++face) {
    // The starting values are the opposite ends of the range, so only the face's own coordinates
    // can bring them to 0 and 1. The loop relies on a face's vertices being stored together: face
    // 2 is 8 to 11.
    glm::vec2 low(1.0f), high(0.0f);
    for (int v = face * 4; v < face * 4 + 4; ++v) {
      low = glm::min(low, mesh->Uv()[v]);
      high = glm::max(high, mesh->Uv()[v]);
    }
    EXPECT_EQ(low, glm::vec2(0.0f)) << "face " << face;
    EXPECT_EQ(high, glm::vec2(1.0f)) << "face " << face;
  }
}

class PrimitiveSceneTest : public ::testing::Test {
 protected:
  // Component types are registered before a test body runs, as scene text refers to them by name.
  // The engine is a member, so it already exists here and each test gets a new one.
  void SetUp() override { engine::RegisterGfxComponents(); }
  engine::Engine engine_;  // the source tree's assets
};

TEST_F(PrimitiveSceneTest, CreatedCubeIsLiveWithItsMeshAndTheDefaultMaterial) {
  LogCapture log;
  engine::GameObject& cube = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Box");
  EXPECT_EQ(&cube.GetScene(), &engine_.ActiveScene());
  EXPECT_TRUE(cube.ActiveInHierarchy());
  EXPECT_EQ(cube.Name(), "Box");
  ASSERT_NE(cube.GetComponent<engine::MeshFilter>(), nullptr);
  EXPECT_EQ(cube.GetComponent<engine::MeshFilter>()->mesh->VertexCount(), 24);
  const auto* renderer = cube.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->IsActiveAndEnabled());
  ASSERT_EQ(renderer->materials.size(), 1u);
  // The same pointer is expected, so cubes share the loaded default material rather than each
  // owning a copy.
  EXPECT_EQ(renderer->materials[0], engine::Material::Load("materials/Default.json"));
  // Stricter than counting errors: an entry of any level fails the test.
  EXPECT_EQ(log.Entries().size(), 0u);
}

// A scene file's renderer entry on a primitive tunes the primitive's own renderer.
TEST_F(PrimitiveSceneTest, SceneFileEntriesSetThePrimitivesOwnComponents) {
  LogCapture log;
  ASSERT_TRUE(engine::LoadSceneText(R"({"objects": [
      {"name": "Plain", "primitive": "Cube"},
      {"name": "Tiled", "primitive": "Cube", "scale": [4, 1, 2],
       "components": [{"type": "MeshRenderer", "materials": ["materials/ArenaFloor.json"], "castShadows": false}]}
    ]})",
                                    "cubes.json", engine_.ActiveScene()));
  EXPECT_EQ(log.Entries().size(), 0u);
  const engine::GameObject* plain = engine_.ActiveScene().Find("Plain");
  const engine::GameObject* tiled = engine_.ActiveScene().Find("Tiled");
  ASSERT_TRUE(plain && tiled);
  EXPECT_EQ(plain->GetComponent<engine::MeshRenderer>()->materials[0]->Name(), "Default");
  const auto renderers = tiled->GetComponents<engine::MeshRenderer>();
  // One renderer, not two, shows that the entry changed the cube's existing component instead of
  // adding another.
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->materials[0]->Name(), "ArenaFloor");
  EXPECT_FALSE(renderers[0]->castShadows);
  EXPECT_EQ(tiled->GetComponents<engine::MeshFilter>().size(), 1u);
  EXPECT_EQ(tiled->transform().LocalScale(), glm::vec3(4, 1, 2));
}

}  // namespace
