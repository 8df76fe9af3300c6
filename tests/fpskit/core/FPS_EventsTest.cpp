/*
 * Tests a hub of static events and the publishers that feed them. HubListener subscribes in its
 * constructor and unsubscribes in its destructor, so a test hears the hub just as long as its
 * listener lives and leaves no handler behind for the next test. The movement publishers go on to
 * raise a speed event with the vector's length, but only when the movement event had a handler and
 * none threw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fpskit/core/FPS_Events.h"

namespace {
using fpskit::FPS_Events;
using fpskit::O_CharacterMotor;

// Listens to every event of the hub while it lives, writing what it hears into a log.
struct HubListener {
  std::vector<std::string> log;
  // Kept apart from the text log, so that the log can be compared exactly and the floats with a
  // tolerance.
  std::vector<float> speeds;
  bool movementThrows = false;

  HubListener() {
    FPS_Events::OnInputMovementVector.Add<&HubListener::InputMovement>(*this);
    FPS_Events::OnInputRotationVector.Add<&HubListener::InputRotation>(*this);
    FPS_Events::OnAgentMovementVector.Add<&HubListener::AgentMovement>(*this);
    FPS_Events::OnAgentRotationVector.Add<&HubListener::AgentRotation>(*this);
    FPS_Events::OnChangeCharacterMotor.Add<&HubListener::Motor>(*this);
    FPS_Events::OnWeaponFire.Add<&HubListener::Fire>(*this);
    FPS_Events::OnChangePlayerHealth.Add<&HubListener::Health>(*this);
    FPS_Events::OnInputSpeed.Add<&HubListener::InputSpeed>(*this);
    FPS_Events::OnAgentSpeed.Add<&HubListener::AgentSpeed>(*this);
  }
  // Must mirror the constructor pair by pair, since a handler is removed only by the same target
  // and method. The events outlive the listener, and one left subscribed would be called on a dead
  // object.
  ~HubListener() {
    FPS_Events::OnInputMovementVector.Remove<&HubListener::InputMovement>(*this);
    FPS_Events::OnInputRotationVector.Remove<&HubListener::InputRotation>(*this);
    FPS_Events::OnAgentMovementVector.Remove<&HubListener::AgentMovement>(*this);
    FPS_Events::OnAgentRotationVector.Remove<&HubListener::AgentRotation>(*this);
    FPS_Events::OnChangeCharacterMotor.Remove<&HubListener::Motor>(*this);
    FPS_Events::OnWeaponFire.Remove<&HubListener::Fire>(*this);
    FPS_Events::OnChangePlayerHealth.Remove<&HubListener::Health>(*this);
    FPS_Events::OnInputSpeed.Remove<&HubListener::InputSpeed>(*this);
    FPS_Events::OnAgentSpeed.Remove<&HubListener::AgentSpeed>(*this);
  }
  // Handlers are bound to this object's address. A copy would hear nothing, and its destructor
  // would remove handlers it had never added.
  HubListener(const HubListener&) = delete;
  HubListener& operator=(const HubListener&) = delete;

  static std::string Text(glm::vec3 v) {
    // The casts cut towards zero, which suits the whole-number vectors of the log. As a failure
    // label, (-0.6, 0, -0.8) reads "0,0,0".
    return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + "," + std::to_string(int(v.z));
  }
  void InputMovement(glm::vec3 v) {
    log.push_back("input movement " + Text(v));
    // Throws after logging, so the log still shows that the handler was reached.
    if (movementThrows) throw std::runtime_error("broken movement listener");
  }
  void InputRotation(glm::vec3 v) { log.push_back("input rotation " + Text(v)); }
  void AgentMovement(glm::vec3 v) {
    log.push_back("agent movement " + Text(v));
    if (movementThrows) throw std::runtime_error("broken movement listener");
  }
  void AgentRotation(glm::vec3 v) { log.push_back("agent rotation " + Text(v)); }
  void Motor(O_CharacterMotor* motor) { log.push_back(motor ? "motor" : "no motor"); }
  void Fire() { log.push_back("fire"); }
  void Health(int health) { log.push_back("health " + std::to_string(health)); }
  void InputSpeed(float speed) {
    log.push_back("input speed");
    speeds.push_back(speed);
  }
  void AgentSpeed(float speed) {
    log.push_back("agent speed");
    speeds.push_back(speed);
  }
};

// Each publisher reaches its own event, and the two movement publishers chain their speed event.
TEST(FPS_EventsTest, EachPublisherReachesItsEvent) {
  const struct {
    std::function<void()> publish;
    // Order counts: a movement publisher has to finish with the movement handlers before its speed
    // event goes out.
    std::vector<std::string> heard;
  } cases[] = {
      {[] {
         FPS_Events::InputMovementVector({1, 0, -1});
       },
       {"input movement 1,0,-1", "input speed"}},
      {[] {
         FPS_Events::InputRotationVector({2, 3, 0});
       },
       {"input rotation 2,3,0"}},
      {[] {
         FPS_Events::AgentMovementVector({0, 0, 1});
       },
       {"agent movement 0,0,1", "agent speed"}},
      {[] {
         FPS_Events::AgentRotationVector({4, 5, 0});
       },
       {"agent rotation 4,5,0"}},
      {[] { FPS_Events::ChangeCharacterMotor(nullptr); }, {"no motor"}},
      {[] { FPS_Events::WeaponFire(); }, {"fire"}},
      {[] { FPS_Events::ChangePlayerHealth(-20); }, {"health -20"}},
      {[] {
         // Called directly, a speed publisher takes the movement vector, not a number, and needs
         // no movement event before it.
         FPS_Events::InputSpeed({0, 0, 1});
       },
       {"input speed"}},
      {[] {
         FPS_Events::AgentSpeed({0, 0, 1});
       },
       {"agent speed"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new listener for each case starts with an empty log, and the previous one has already
    // unsubscribed.
    HubListener listener;
    cases[i].publish();
    EXPECT_EQ(listener.log, cases[i].heard) << "publisher " << i;
  }
}

TEST(FPS_EventsTest, PublishingWithoutListenersDoesNothing) {
  EXPECT_NO_THROW({
    FPS_Events::InputMovementVector({1, 0, 0});
    FPS_Events::InputRotationVector({1, 0, 0});
    FPS_Events::AgentMovementVector({1, 0, 0});
    FPS_Events::AgentRotationVector({1, 0, 0});
    FPS_Events::ChangeCharacterMotor(nullptr);
    FPS_Events::WeaponFire();
    FPS_Events::ChangePlayerHealth(1);
    FPS_Events::InputSpeed({1, 0, 0});
    FPS_Events::AgentSpeed({1, 0, 0});
  });
}

// The speed events carry the movement's length, never one of its components.
TEST(FPS_EventsTest, SpeedIsTheLengthOfTheMovement) {
  const struct {
    glm::vec3 movement;
    // The length of (1, 0, 1) is sqrt(1 + 0 + 1) = 1.41421356, and (-0.6, 0, -0.8) gives sqrt(0.36
    // + 0.64) = 1 although both its components are negative.
    float speed;
  } cases[] = {{{0, 0, 1}, 1.0f}, {{1, 0, 1}, 1.41421356f}, {{0, 0, 0}, 0.0f}, {{-0.6f, 0, -0.8f}, 1.0f}};
  for (const auto& c : cases) {
    HubListener listener;
    FPS_Events::InputMovementVector(c.movement);
    FPS_Events::AgentMovementVector(c.movement);
    // Two entries even for the zero vector: standing still is published as speed 0, not left out.
    // The input speed comes first because its publisher is called first.
    ASSERT_EQ(listener.speeds.size(), 2u);
    EXPECT_NEAR(listener.speeds[0], c.speed, 1e-6f) << "input " << HubListener::Text(c.movement);
    EXPECT_NEAR(listener.speeds[1], c.speed, 1e-6f) << "agent " << HubListener::Text(c.movement);
  }
}

// Hears speed without listening to movement, which HubListener cannot do as it subscribes to both.
struct SpeedOnly {
  int heard = 0;
  void Speed(float) { ++heard; }
};

// Speed follows movement only: without a movement listener, or when one throws, none is published.
TEST(FPS_EventsTest, SpeedIsSkippedWithoutASuccessfulMovementPublish) {
  SpeedOnly speed;
  FPS_Events::OnInputSpeed.Add<&SpeedOnly::Speed>(speed);
  FPS_Events::OnAgentSpeed.Add<&SpeedOnly::Speed>(speed);
  FPS_Events::InputMovementVector({0, 0, 1});
  FPS_Events::AgentMovementVector({0, 0, 1});
  EXPECT_EQ(speed.heard, 0) << "no movement listener";
  {
    // Gives the movement events a handler, but one that throws. Both speed listeners, this one and
    // the one outside, have to stay silent.
    HubListener broken;
    broken.movementThrows = true;
    FPS_Events::InputMovementVector({0, 0, 1});
    FPS_Events::AgentMovementVector({0, 0, 1});
    EXPECT_EQ(speed.heard, 0) << "movement listener threw";
    EXPECT_TRUE(broken.speeds.empty());
  }
  // The listener is a local while the events are static, so it has to be taken off before it goes
  // out of scope.
  FPS_Events::OnInputSpeed.Remove<&SpeedOnly::Speed>(speed);
  FPS_Events::OnAgentSpeed.Remove<&SpeedOnly::Speed>(speed);
}

}  // namespace
