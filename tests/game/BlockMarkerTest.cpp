/*
 * Tests the wire cube that marks a block, from its mesh up to its use by the builder. The mesh
 * test runs without an engine fixture and checks the output of BuildMesh alone. For the other two,
 * the fixture copies the shipped shaders and cursor prefab into the test's assets; one then shows
 * a copy of the prefab, and the other lets a Builder make its own from a template in a scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/GameRegistration.h"
#include "game/edit/BlockMarker.h"
#include "game/edit/Builder.h"
#include "support/EngineFixture.h"

namespace {
using game::BlockMarker;

TEST(BlockMarkerMesh, TwelveClosedBarsWoundClockwiseFromOutsideJustAroundTheCell) {
  const auto mesh = BlockMarker::BuildMesh(1.02f, 0.04f);
  // Six faces of four vertices each, not shared between faces; the 36 indices per box below are 6
  // faces * 2 triangles * 3 corners.
  constexpr int kBoxVertices = 24;
  ASSERT_EQ(mesh->VertexCount(), 12 * kBoxVertices);
  EXPECT_EQ(mesh->GetTriangles().size(), 12u * 36u);
  // Half the size plus half the bar thickness: 1.02 / 2 + 0.04 / 2 = 0.53, so the bars straddle
  // the cube's edges.
  EXPECT_NEAR(mesh->GetBounds().max.x, 0.53f, 1e-6f);
  EXPECT_NEAR(mesh->GetBounds().min.y, -0.53f, 1e-6f);
  const auto& v = mesh->Vertices();
  const auto& t = mesh->GetTriangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    // Relies on each bar's 24 vertices lying together: index 50 belongs to bar 50 / 24 = 2, whose
    // vertices are 48 to 71. Their mean is the bar's centre, from which outwards is judged.
    const size_t box = t[i] / kBoxVertices;
    glm::vec3 centre(0.0f);
    for (size_t k = 0; k < kBoxVertices; ++k) centre += v[box * kBoxVertices + k] / float(kBoxVertices);
    const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    // Clockwise seen from outside in this left-handed space: (b - a) × (c - a) points outwards.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
  }
}

class BlockMarkerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterGfxComponents();
    game::RegisterGameComponents();
    for (const char* file : {"shaders/Unlit.vert", "shaders/Unlit.frag", "prefabs/Cursor.json"}) {
      std::stringstream text;
      text << std::ifstream(std::string(ARCHIPELAGO_ASSETS) + "/" + file).rdbuf();
      WriteAsset(file, text.str());
    }
  }
};

TEST_F(BlockMarkerTest, TheShippedTemplateDrawsItsWireCubeUnlitOnceACopyIsShown) {
  const auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/Cursor.json");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject& marker = engine::Instantiate(*prefab);
  EXPECT_FALSE(marker.ActiveSelf()) << "hidden until the builder has a target";
  marker.SetActive(true);
  const auto* filter = marker.GetComponent<engine::MeshFilter>();
  const auto* renderer = marker.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_GT(filter->mesh->VertexCount(), 0);
  ASSERT_EQ(renderer->materials.size(), 1u);
  ASSERT_NE(renderer->materials[0]->GetShader(), nullptr);
  EXPECT_EQ(renderer->materials[0]->GetShader()->Name(), "Unlit");
  // Copies a marker that has already been shown and has its mesh, so the copy must neither add a
  // second filter nor build another mesh.
  engine::GameObject& copy = engine::Instantiate(marker);
  EXPECT_EQ(copy.GetComponents<engine::MeshFilter>().size(), 1u) << "a copy keeps the one it has";
  EXPECT_EQ(copy.GetComponent<engine::MeshFilter>()->mesh, filter->mesh);
}

TEST_F(BlockMarkerTest, TheBuilderCopiesTheTemplateItsSceneNames) {
  WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "CursorTemplate", "prefab": "prefabs/Cursor.json"},
      {"name": "Player", "components": [{"type": "Builder", "cursor": "CursorTemplate"}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  // A frame passes before the cursor is read, giving the builder time to swap the template for its
  // own copy.
  Step();
  const auto* builder = Engine().FindObjectOfType<game::Builder>();
  ASSERT_NE(builder, nullptr);
  ASSERT_TRUE(builder->cursor);
  EXPECT_NE(builder->cursor.Get(), Engine().ActiveScene().Find("CursorTemplate"));
  EXPECT_NE(builder->cursor->GetComponent<BlockMarker>(), nullptr);
  EXPECT_FALSE(builder->cursor->ActiveSelf()) << "nothing to target without a map";
}

}  // namespace
