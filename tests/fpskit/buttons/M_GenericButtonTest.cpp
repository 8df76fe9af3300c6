/*
 * Tests how a button component sets itself up when it is added and how its mesh follows its state.
 * The button looks for an agent on its root and for a collider and mesh renderer on its own
 * object, and if the agent or collider is missing it stays disabled and logs one message. The
 * later tests switch modes and enabling on a ready button and compare the flags in btnInfo with
 * the renderer's enabled state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "fpskit/buttons/Btn_BlankSheet.h"
#include "fpskit/buttons/M_GenericButton.h"
#include "fpskit/core/M_GenericAgent.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using fpskit::Btn_BlankSheet;
using fpskit::M_GenericAgent;
using fpskit::M_GenericButton;

// An agent with an empty child object for each button.
class M_GenericButtonTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    agent_ = &GameObject::Create("Player").AddComponent<M_GenericAgent>();
  }
  GameObject& Child(const std::string& name) {
    GameObject& object = GameObject::Create(name);
    // Parent first, button later: the agent is resolved while the button is being added, so an
    // object parented afterwards would have found none.
    object.transform().SetParent(&agent_->transform());
    return object;
  }
  M_GenericAgent* agent_ = nullptr;
};

// Added without field values, a button finds its agent, its collider (or gets a box) and its mesh.
TEST_F(M_GenericButtonTest, AddingAButtonFindsOrAddsItsColliderAndFindsItsMesh) {
  const struct {
    const char* name;
    bool sphere;
    bool mesh;
  } cases[] = {{"bare", false, false}, {"round", true, false}, {"drawn", false, true}, {"round drawn", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = Child(c.name);
    engine::Collider* sphere = c.sphere ? &object.AddComponent<engine::SphereCollider>() : nullptr;
    engine::MeshRenderer* mesh = c.mesh ? &object.AddComponent<engine::MeshRenderer>() : nullptr;
    engine::LogCapture log;
    const auto& button = object.AddComponent<M_GenericButton>();
    EXPECT_EQ(button.btnInfo.agent, agent_);
    EXPECT_EQ(object.GetComponents<engine::Collider>().size(), 1u) << "a box only where there was no collider";
    // In the cases without a sphere nothing here adds a box, so the one found is the button's own
    // doing.
    EXPECT_EQ(button.btnInfo.colBtn, c.sphere ? sphere : object.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(button.btnInfo.meshRend, mesh);
    EXPECT_TRUE(button.btnInfo.isEnabled);
    EXPECT_EQ(button.btnInfo.fingerId, M_GenericButton::kNoFinger);
    EXPECT_TRUE(log.Entries().empty());
  }
}

// Without its agent (no agent on its root) or its collider (fields given, none set) a button
// disables itself at creation and names its object in the log.
TEST_F(M_GenericButtonTest, AButtonWithoutItsAgentOrColliderDisablesItself) {
  const struct {
    const char* name;
    bool underAgent;
    // Each case lacks one thing. Orphan is its own root and so has no agent, while Unset has the
    // agent above it but keeps its null collider, because given field values are not filled in by
    // a search.
    engine::FieldValues values;
  } cases[] = {{"Orphan", false, engine::FieldValues::Reset}, {"Unset", true, engine::FieldValues::Given}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = c.underAgent ? Child(c.name) : GameObject::Create(c.name);
    engine::LogCapture log;
    auto& button = static_cast<M_GenericButton&>(object.AddComponent(std::make_unique<M_GenericButton>(), c.values));
    EXPECT_FALSE(button.btnInfo.isEnabled);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, std::string("Button Disabled Because of Invalid Fields: ") + c.name);
  }
}

// The switches and enabling show or hide the mesh when there is one, and need none.
TEST_F(M_GenericButtonTest, ModesAndEnablingShowOrHideTheMeshIfAny) {
  for (const bool withMesh : {true, false}) {
    SCOPED_TRACE(withMesh);
    GameObject& object = Child("Button");
    const engine::MeshRenderer* mesh = withMesh ? &object.AddComponent<engine::MeshRenderer>() : nullptr;
    auto& button = object.AddComponent<M_GenericButton>();
    // False without a mesh, so the same expectations serve both rounds: with withMesh false,
    // shown() == withMesh compares false with false.
    auto shown = [&] { return mesh && mesh->IsEnabled(); };
    button.SwitchToComputerControlled();
    EXPECT_TRUE(button.btnInfo.isComputerControlled);
    EXPECT_FALSE(shown());
    button.SwitchToMobileControlled();
    EXPECT_FALSE(button.btnInfo.isComputerControlled);
    EXPECT_EQ(shown(), withMesh);
    // The mode is back to mobile and the mesh shown again by now, so only disabling can hide it.
    button.DisableBtn();
    EXPECT_FALSE(button.btnInfo.isEnabled);
    EXPECT_FALSE(shown());
    button.EnableBtn();
    EXPECT_TRUE(button.btnInfo.isEnabled);
    EXPECT_EQ(shown(), withMesh);
  }
}

TEST_F(M_GenericButtonTest, ABlankSheetIgnoresEnablingButSwitchesModes) {
  GameObject& object = Child("Blank");
  const auto& mesh = object.AddComponent<engine::MeshRenderer>();
  auto& button = object.AddComponent<Btn_BlankSheet>();
  EXPECT_EQ(button.btnInfo.colBtn, object.GetComponent<engine::BoxCollider>());
  // Disabling is tried before the mode switch, while the mesh is still shown; after the switch a
  // hidden mesh would prove nothing about DisableBtn.
  button.DisableBtn();
  EXPECT_TRUE(button.btnInfo.isEnabled);
  EXPECT_TRUE(mesh.IsEnabled());
  button.SwitchToComputerControlled();
  EXPECT_TRUE(button.btnInfo.isComputerControlled);
  EXPECT_FALSE(mesh.IsEnabled());
}

}  // namespace
