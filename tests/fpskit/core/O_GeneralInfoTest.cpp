/*
 * Checks which objects and components the cached references of an owner point to when it is built
 * inside a small hierarchy. The owner builds its cache in Awake, which runs while the component is
 * being added, so the tests set up the hierarchy and the other components first and add the owner
 * last. References without a match have to come out empty.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/core/M_GenericCamera.h"
#include "fpskit/core/O_GeneralInfo.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using fpskit::M_GenericAgent;
using fpskit::O_GeneralInfo;

// Overrides do nothing, since the tests only ask whether this component is found.
class TestCamera : public fpskit::M_GenericCamera {
 public:
  engine::Camera* CamToChild() const override { return nullptr; }
  void SetCamToChild(engine::Camera*) override {}
  void FireWeapon() override {}
  void InputVectorMove(const glm::vec3&) override {}
  void InputVectorRot(const glm::vec3&) override {}
  void MovementVector(const glm::vec3&) override {}
  void MovementSpeed(float) override {}
  void Impact(const glm::vec3&) override {}
  void StringEvent(const std::string&) override {}
  void DisableCamera() override {}
  void EnableCamera(engine::Camera*) override {}
};

// A component that builds its cache at creation, as the kit's components do.
class Owner : public engine::Component {
 public:
  O_GeneralInfo info;
  void Awake() override { info = O_GeneralInfo(*this); }
};

class O_GeneralInfoTest : public testing_support::EngineFixture {
 protected:
  // The parent is set before the caller adds components, so an Awake that looks up to the root
  // already finds the finished chain.
  static GameObject& Child(const std::string& name, GameObject& parent) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform());
    return object;
  }
};

// The owner's own components come from its object; the agent from the root; the camera behaviour
// from the first active object of the root's hierarchy that has one.
TEST_F(O_GeneralInfoTest, TheOwnersReferencesComeFromItsObjectAndItsRoot) {
  GameObject& root = GameObject::Create("Player");
  auto& agent = root.AddComponent<M_GenericAgent>();
  GameObject& head = Child("Head", root);
  // This head comes before the body in the hierarchy and has a camera too, so a search that
  // included inactive objects would return the wrong one.
  head.SetActive(false);
  head.AddComponent<TestCamera>();
  GameObject& body = Child("Body", root);
  // Sits in a different branch from the owner, neither above nor below it, so it can be reached
  // only by searching down from the root.
  auto& camera = Child("Eyes", body).AddComponent<TestCamera>();
  GameObject& hand = Child("Hand", body);
  auto& controller = hand.AddComponent<engine::CharacterController>();
  auto& animation = hand.AddComponent<engine::Animation>();
  auto& audio = hand.AddComponent<engine::AudioSource>();
  // Added last: its cache is filled right here and would miss components added to the hand
  // afterwards.
  auto& owner = hand.AddComponent<Owner>();

  const O_GeneralInfo& info = owner.info;
  EXPECT_EQ(info.trans, &hand.transform());
  EXPECT_EQ(info.obj, &hand);
  EXPECT_EQ(info.anim, &animation);
  EXPECT_EQ(info.audioSrc, &audio);
  EXPECT_EQ(info.contr, &controller);
  EXPECT_EQ(info.col, &controller) << "a character controller is the object's collider";
  EXPECT_EQ(info.agent, &agent);
  EXPECT_EQ(info.genCam, &camera);
  EXPECT_EQ(info.thisMono, &owner);
  EXPECT_EQ(agent.info.agent, &agent) << "the agent's own cache, built at its creation";
}

TEST_F(O_GeneralInfoTest, WithoutAnAgentAboveTheOwnerTheAgentIsEmpty) {
  GameObject& root = GameObject::Create("Crate");
  // The cache is copied out of the component. Neither object has an agent, a camera behaviour or a
  // collider, yet the reference to the owner's own object is still filled.
  const O_GeneralInfo info = Child("Lid", root).AddComponent<Owner>().info;
  EXPECT_FALSE(info.agent);
  EXPECT_FALSE(info.genCam);
  EXPECT_FALSE(info.col);
  EXPECT_EQ(info.obj->Name(), "Lid");
}

}  // namespace
