#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/fx/FxRegistration.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/input/InputModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/SphereCollider.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/motor/M_CheckInWater.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace motor_test {
namespace {
using engine::GameObject;
using engine::Transform;

// Holds the motor as an agent does: publishes it on start, forwards its steps and hits, takes the
// ladder on touching it, turns the body and tilts the head, and pushes the stick in the body's frame.
class RouteDriver : public engine::Component {
 public:
  fpskit::O_CharacterMotor motor;
  Transform* head = nullptr;
  std::function<void()> beforeStep;  // the player's hands, once per physics step

  void Start() override {
    motor.tr = &transform();
    motor.controller = GetComponent<engine::CharacterController>();
    fpskit::FPS_Events::ChangeCharacterMotor(&motor);
  }
  void Update() override { motor.FrameStep(); }
  void FixedUpdate() override {
    if (beforeStep) beforeStep();
    motor.PhysicsStep();
  }
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
    motor.ControllerHit(hit);
    if (hit.gameObject().Name() == "Ladder") motor.ladder.GetOnLadder();
  }

  void Push(const glm::vec3& stick) {
    motor.inputMoveDirection = transform().Rotation() * stick;
    motor.actualInputMoveDirection = stick;
  }
  void Look(float yawChange, float pitchUp) {
    transform().Rotate(engine::kUp, yawChange, true);
    head->SetLocalEulerAngles({-pitchUp, 0, 0});
    motor.ladder.camRot = -pitchUp;
  }
};

struct Region {
  glm::vec3 min, max;
  bool Holds(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
};

// One stretch of the route: the points walked through (x and z), how the player holds the head and
// whether it jumps at what blocks it, where the feet must get to and in how much game time.
struct Leg {
  std::string name;
  std::vector<glm::vec2> path;
  float pitchUp = 0;
  bool jumpWhenBlocked = false;
  Region goal;  // for the feet, standing there or, for a swim, in the water
  float seconds;
  bool swim = false;
  const Transform* follow = nullptr;  // walked toward instead of the path; the goal is in its frame
};

// The shipped arena with a player built as the kit builds one: a root with a character controller
// and the motor's holder, a head with a small collider and the water check.
class ArenaRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterGfxComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterFxComponents();  // the targets' read-outs
    engine::RegisterAnimComponents();  // the arena player's guns and the impacts' sounds
    engine::RegisterAudioComponents();
    fpskit::RegisterFpsKitComponents();
    engine_.AddModule(std::make_unique<engine::InputModule>(engine_.Options()));
    engine_.AddModule(std::make_unique<engine::PhysicsModule>());
    ASSERT_TRUE(engine_.LoadSceneNow("KitArena"));
    for (const char* own : {"Player", "GUI Camera", "Controls"}) engine::Destroy(Find(own));  // the arena's own player
    engine_.Frame(0.0f);

    GameObject& root = GameObject::Create("Player");
    root.transform().SetPosition(kSpawn + glm::vec3(0, 1, 0));
    root.AddComponent<engine::CharacterController>();
    GameObject& headObject = GameObject::Create("Head");
    headObject.transform().SetParent(&root.transform(), false);
    headObject.transform().SetLocalPosition({0, 0.5f, 0});
    headObject.AddComponent<engine::SphereCollider>().radius = 0.2f;
    headObject.AddComponent<fpskit::M_CheckInWater>().camObj = &headObject.transform();
    driver_ = &root.AddComponent<RouteDriver>();
    driver_->head = &headObject.transform();
  }

  Transform& Body() const { return driver_->transform(); }
  glm::vec3 Feet() const { return Body().Position() - glm::vec3(0, 1, 0); }
  GameObject& Find(const std::string& name) {
    for (const auto& object : engine_.ActiveScene().Objects())
      if (object->Name() == name) return *object;
    throw std::runtime_error("no object named " + name);
  }

  // Turns toward the next point of the path (or the followed object) and pushes forward, easing off
  // on the last one; taps jump when something stops it.
  void Steer(const Leg& leg, size_t& next) {
    const glm::vec2 feet(Feet().x, Feet().z);
    while (next + 1 < leg.path.size() && glm::distance(leg.path[next], feet) < 1.0f) ++next;
    const bool last = leg.follow || next + 1 == leg.path.size();
    const glm::vec2 to =
        (leg.follow ? glm::vec2(leg.follow->Position().x, leg.follow->Position().z) : leg.path[next]) - feet;
    const glm::vec3 forward = Body().Forward();
    const glm::vec3 way(to.x, 0, to.y);
    driver_->Look(glm::degrees(std::atan2(glm::cross(forward, way).y, glm::dot(forward, way))), leg.pitchUp);
    driver_->Push({0, 0, last ? std::min(1.0f, glm::length(to) / 2) : 1.0f});
    fpskit::O_CharacterMotor& motor = driver_->motor;
    motor.inputJump = leg.jumpWhenBlocked && motor.IsGrounded() &&
                      engine::Any(motor.movement.collisionFlags & engine::CollisionFlags::Sides);
  }

  // Runs a leg; the reason it missed its goal, or empty.
  std::string Run(const Leg& leg) {
    size_t next = 0;
    bool reached = false;
    driver_->beforeStep = [&] {
      if (!reached) Steer(leg, next);
    };
    const long long end = engine::Time::PhysicsStepCount() + std::lround(leg.seconds / engine::Time::FixedDelta());
    while (!reached && engine::Time::PhysicsStepCount() < end) {
      engine_.Frame(1.0f / 60.0f);
      const fpskit::O_CharacterMotor& motor = driver_->motor;
      const glm::vec3 feet = leg.follow ? leg.follow->InverseTransformPoint(Feet()) : Feet();
      reached = leg.goal.Holds(feet) && (leg.swim ? motor.waterControls.InWater() : motor.IsGrounded());
    }
    driver_->beforeStep = nullptr;
    driver_->Push(glm::vec3(0));
    driver_->motor.inputJump = false;
    return reached ? "" : Missed(leg.name, "not there after " + std::to_string(leg.seconds) + " s");
  }

  // Stands still on the platform for `seconds`; the reason the ride went wrong, or empty.
  std::string Ride(const Transform& platform, float seconds) {
    const fpskit::O_CharacterMotor& motor = driver_->motor;
    const glm::vec3 boarded = platform.InverseTransformPoint(Feet());
    const float yaw = engine::SignedAngle(Body().EulerAngles().y - platform.EulerAngles().y);
    for (int frame = 0; frame < std::lround(seconds * 60); ++frame) {
      engine_.Frame(1.0f / 60.0f);
      const glm::vec3 feet = Feet();
      const float slip = glm::distance(platform.TransformPoint(boarded), feet);
      const float above = feet.y - (platform.Position().y + kPlatformHalfHeight);
      const float turn = engine::SignedAngle(Body().EulerAngles().y - platform.EulerAngles().y) - yaw;
      std::string wrong;
      if (!std::isfinite(feet.x) || !std::isfinite(feet.y) || !std::isfinite(feet.z))
        wrong = "not a position";
      else if (!motor.IsGrounded() || motor.movingPlatform.activePlatform.Get() != &platform)
        wrong = "left the platform";
      else if (slip > 0.1f)
        wrong = "slipped " + std::to_string(slip) + " m";
      else if (above < 0 || above > 0.12f)
        wrong = "feet " + std::to_string(above) + " m above its top";
      else if (std::abs(turn) > 1)
        wrong = "turned " + std::to_string(turn) + " degrees against it";
      if (!wrong.empty())
        return Missed("riding the platform", wrong + " after " + std::to_string(frame / 60.0f) + " s");
    }
    return "";
  }

  std::string Missed(const std::string& leg, const std::string& what) const {
    std::ostringstream why;
    const glm::vec3 f = Feet();
    why << leg << ": " << what << "; feet at (" << f.x << ", " << f.y << ", " << f.z << ")";
    return why.str();
  }

  static constexpr glm::vec3 kSpawn{-6, 0.1f, -15};  // on the spawn pad
  static constexpr float kPlatformHalfHeight = 0.15f;
  engine::LogCapture log_;
  engine::Engine engine_;  // the source tree's assets
  RouteDriver* driver_ = nullptr;
};

// Over the steps (the high one by a jump), up the shallow ramp onto the ledge, up the ladder looking
// a little up, off the tower into the pool, swimming up its steps where the head looks, and onto the
// moving platform, which the player then rides standing still while it travels, climbs and turns.
TEST_F(ArenaRouteTest, APlayerRunsTheCourse) {
  const Transform& platform = Find("Moving Platform").transform();
  // clang-format off
  const Leg legs[] = {
      // name, path (x, z), pitch up, jump when blocked, goal for the feet, game seconds[, swim, follow]
      {"onto the low step", {{-15, -15}, {-15, 5}, {-14, 5}, {-14, 9}}, 0, false,
       {{-15, 0.25f, 7.9f}, {-12.9f, 0.45f, 10.1f}}, 8},
      {"jump onto the high step", {{-14, 6}, {-11, 6}, {-11, 9}}, 0, true,
       {{-12.1f, 0.55f, 7.9f}, {-9.9f, 0.75f, 10.1f}}, 6},
      {"up the ramp onto the ledge", {{-1.85f, 7}, {-1.85f, 14}}, 0, false,
       {{-3.4f, 1.9f, 12.5f}, {3.4f, 2.2f, 17.9f}}, 8},
      {"up the ladder onto the tower", {{2, 16.5f}, {7, 16.5f}, {7, 12}, {11, 12}, {11, 15.5f}}, 2, false,
       {{9.6f, 4.4f, 14.2f}, {12.4f, 4.8f, 16.9f}}, 12},
      {"into the water", {{8, 15.5f}, {8, 0}, {10, -9}}, 0, false,
       {{6, -3, -14}, {14, -1.3f, -6}}, 8, true},
      {"swimming out up the pool steps", {{7, -10}, {3, -10}}, 25, false,
       {{-5, -0.05f, -14}, {5.5f, 0.2f, -6}}, 12},
      // The platform's frame is its unit cube: the feet over its top face.
      {"onto the moving platform", {}, 0, true,
       {{-0.5f, 0.5f, -0.5f}, {0.5f, 1.2f, 0.5f}}, 20, false, &platform},
  };
  // clang-format on
  for (const Leg& leg : legs) ASSERT_EQ(Run(leg), "");
  EXPECT_EQ(Ride(platform, 16), "");
  EXPECT_TRUE(log_.Entries().empty()) << log_.Entries()[0].message;
}

}  // namespace
}  // namespace motor_test
