/*
 * Checks that a component holding plain vertex, index, uv and normal arrays turns them into a mesh
 * on the MeshFilter beside it once its object becomes active. Each test takes an inactive object
 * from Quad, may spoil its arrays or leave out the filter, then activates it. Built reads the
 * result back and gives null where there is no filter to hold a mesh.
 */
#include "fpskit/buttons/GUI_Implementation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::GUI_Implementation;

class GUI_ImplementationTest : public testing_support::EngineFixture {
 protected:
  // A unit quad's arrays on a new inactive object with a mesh filter (unless told otherwise).
  GUI_Implementation& Quad(bool withFilter = true) {
    engine::GameObject& object = engine::GameObject::Create("Button");
    // Kept inactive while the arrays are filled, so that activation, which builds the mesh, finds
    // them complete.
    object.SetActive(false);
    if (withFilter) object.AddComponent<engine::MeshFilter>();
    auto& gui = object.AddComponent<GUI_Implementation>();
    gui.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    gui.triangles = {0, 1, 2, 0, 2, 3};
    gui.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    gui.normals.assign(4, {0, 0, -1});
    return gui;
  }
  static const engine::Mesh* Built(const GUI_Implementation& gui) {
    const auto* filter = gui.GetComponent<engine::MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
  }
};

TEST_F(GUI_ImplementationTest, BuildsTheMeshFromItsArrays) {
  GUI_Implementation& gui = Quad();
  gui.gameObject().SetActive(true);
  const engine::Mesh* mesh = Built(gui);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Vertices(), gui.points);
  EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh->Uv(), gui.uvs);
  EXPECT_EQ(mesh->Normals(), gui.normals);
}

// A negative or too large index is refused by the mesh, which keeps the vertices.
TEST_F(GUI_ImplementationTest, BadIndicesAreRefusedAndTheVerticesKept) {
  for (const int32_t bad : {-1, 4}) {
    GUI_Implementation& gui = Quad();
    // Slot 4 lies in the second triangle (0, 2, 3), and 4 is the first index past the four
    // vertices. The first triangle stays valid, yet the whole index list has to come out empty.
    gui.triangles[4] = bad;
    engine::LogCapture log;
    gui.gameObject().SetActive(true);
    EXPECT_FALSE(log.Entries().empty()) << bad;
    EXPECT_TRUE(Built(gui)->GetTriangles().empty()) << bad;
    EXPECT_EQ(Built(gui)->Vertices().size(), 4u) << bad;
  }
}

TEST_F(GUI_ImplementationTest, WithoutAMeshFilterNothingIsBuilt) {
  GUI_Implementation& gui = Quad(false);
  gui.gameObject().SetActive(true);
  EXPECT_EQ(Built(gui), nullptr);
}

}  // namespace
