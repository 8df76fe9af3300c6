/*
 * Runs an agent control through engine frames and checks what it passes on to a motor, a crouch
 * control, guns and a camera behaviour. The on-screen controls are box colliders in front of a GUI
 * camera, so a test projects a world position to a pixel, sends a touch there, steps a frame and
 * reads the result. Recording subclasses stand in for the guns and the camera behaviour and keep
 * the last values they were given. Most tests add the player first, tune its fields, then step
 * once so the controls start before input arrives. A few skip the frames and call the agent or the
 * character controller directly.
 */
#include "fpskit/core/M_AgentControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/M_GenericCamera.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "fpskit/motor/M_CrouchControl.h"
#include "fpskit/weapons/M_GenericGun.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using engine::TouchPhase;
using fpskit::M_AgentControl;

// What the controls told a gun or the camera behaviour last, and how often they fired.
struct Told {
  int fired = 0;
  int enabled = 0;
  int disabled = 0;
  // Eased movement stays within -1 to 1 on each axis, so -9 cannot pass for a real value: a check
  // for zero movement or speed fails if no call came.
  glm::vec3 move{-9.0f};
  float speed = -9.0f;
  glm::vec3 rot{0.0f};
};

// The overrides only record and do not call the base class, so a shot here is a count with no
// other effect.
class RecordingGun : public fpskit::M_GenericGun {
 public:
  Told told;
  void FireWeapon() override { ++told.fired; }
  void EnableWeapon() override { ++told.enabled; }
  void DisableWeapon() override { ++told.disabled; }
  void InputVectorMove(glm::vec3 v) override { told.move = v; }
  void MovementSpeed(float s) override { told.speed = s; }
  void InputVectorRot(glm::vec3 v) override { told.rot = v; }
};

class RecordingCamera : public fpskit::M_GenericCamera {
 public:
  Told told;
  engine::Camera* CamToChild() const override { return nullptr; }
  void SetCamToChild(engine::Camera*) override {}
  void FireWeapon() override { ++told.fired; }
  void InputVectorMove(const glm::vec3& v) override { told.move = v; }
  void InputVectorRot(const glm::vec3& v) override { told.rot = v; }
  void MovementVector(const glm::vec3&) override {}
  void MovementSpeed(float s) override { told.speed = s; }
  void Impact(const glm::vec3&) override {}
  void StringEvent(const std::string&) override {}
  void DisableCamera() override { ++told.disabled; }
  void EnableCamera(engine::Camera*) override { ++told.enabled; }
};

// Compares each axis within an absolute tolerance, because the values have passed through
// trigonometry or a screen projection and back.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// On an 800 × 480 screen: a GUI camera at the origin looking along +z at four on-screen controls,
// and behind it a player on a floor with a head, guns "G0".."G2", a camera behaviour, a motor and
// a crouch control.
class M_AgentControlTest : public testing_support::EngineFixture {
 protected:
  // The fixed size makes the pixel figures in the tests hold: the look test's 25 by 22.5 pixels
  // come out as 10 degrees on both axes only at this size.
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = EngineFixture::Options();
    options.screenSize = {800, 480};
    return options;
  }
  // The base set-up goes first, since the steps after it use the engine. The kit's components are
  // registered before any test adds one.
  void SetUp() override {
    EngineFixture::SetUp();
    fpskit::RegisterFpsKitComponents();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    guiCam_ = &GameObject::Create("GuiCam").AddComponent<engine::Camera>();
    // The centre lies at y = 1 - 1.5 = -0.5 and the box is 1 thick, so its top is at y = 0. A
    // character 2 high centred at y = 1 stands right on it.
    Box("Floor", kPlayer + glm::vec3(0, -1.5f, 0), {20, 1, 20});
  }

  engine::BoxCollider& Box(const std::string& name, glm::vec3 center, glm::vec3 size = glm::vec3(1)) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }
  // The local position is zeroed after parenting, which puts the child at the parent's origin
  // wherever it was created.
  GameObject& Child(const std::string& name, GameObject& parent) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform());
    object.transform().SetLocalPosition(glm::vec3(0));
    return object;
  }
  // The player with `guns` guns; its controls start in `controls` at the first frame.
  M_AgentControl& AddPlayer(int guns = 3, M_AgentControl::ControlType controls = M_AgentControl::ControlType::Mobile) {
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition(kPlayer);
    contr_ = &player.AddComponent<engine::CharacterController>();
    motor_ = &player.AddComponent<fpskit::M_CharacterMotor>();
    crouch_ = &player.AddComponent<fpskit::M_CrouchControl>();
    head_ = &Child("Head", player).transform();
    // Guns are created in index order, and the tests rely on this: gun number i of the agent is
    // expected to be `Gun(i)`.
    for (int i = 0; i < guns; ++i) guns_.push_back(&Child("G" + std::to_string(i), player).AddComponent<RecordingGun>());
    cam_ = &Child("CamBehaviour", player).AddComponent<RecordingCamera>();
    crouch_->playerObj = &player.transform();
    crouch_->mainObj = head_;
    crouch_->contr = contr_;
    return Controls(player, controls);
  }
  // Kept apart from `AddPlayer` so that a player without motor, guns or head can have the controls
  // too; `head_` is then still null. The fields are set after the component is added but before
  // the first frame, and tests may change them in that same gap.
  M_AgentControl& Controls(GameObject& player, M_AgentControl::ControlType controls) {
    auto& agent = player.AddComponent<M_AgentControl>();
    agent.controls = controls;
    agent.guiCam = guiCam_;
    agent.camObj = head_;
    agent.fireBtn = &Box("Fire", kFire);
    agent.dPad = &Box("Pad", kPad);
    agent.jumpBtn = &Box("Jump", kJump);
    agent.crouchBtn = &Box("Crouch", kCrouch);
    agent.joystickGraphic = &GameObject::Create("Knob").transform();
    agent_ = &agent;
    return agent;
  }

  // The conversion to two components drops the depth and keeps the pixel.
  glm::vec2 Pixel(glm::vec3 world) const { return glm::vec2(guiCam_->WorldToScreenPoint(world)); }
  void Touch(int finger, TouchPhase phase, glm::vec2 pixel) { input_->TouchEvent(finger, phase, pixel); }
  // The argument type picks the meaning: two components are a pixel, three are a world position
  // that the GUI camera projects first.
  void Touch(int finger, TouchPhase phase, glm::vec3 world) { Touch(finger, phase, Pixel(world)); }
  // Holds the key for one frame and then runs a frame with it up, so a second call would count as
  // a new press.
  void Key(engine::Key key) {
    input_->KeyDown(key);
    Step();
    input_->KeyUp(key);
    Step();
  }
  bool KnobShown() const { return agent_->joystickGraphic->gameObject().ActiveSelf(); }
  RecordingGun& Gun(int i) const { return *guns_.at(i); }

  // The boxes are 1 wide and their centres at least 2 apart, so no two overlap and a touch on a
  // centre means one control.
  static constexpr glm::vec3 kFire{-2, 0, 10}, kPad{2, 0, 10}, kJump{-2, 2, 10}, kCrouch{2, 2, 10};
  // Clear of all four boxes: the nearest edges are at x = -1.5 and 1.5, so a finger here lands on
  // no control.
  static constexpr glm::vec3 kEmpty{0, -3, 10};
  static constexpr glm::vec3 kPlayer{0, 1, -100};  // behind the GUI camera
  // These pointers own nothing. Those set by `AddPlayer` stay null in a test that builds its own
  // player.
  engine::InputModule* input_ = nullptr;
  engine::Camera* guiCam_ = nullptr;
  engine::CharacterController* contr_ = nullptr;
  fpskit::M_CharacterMotor* motor_ = nullptr;
  fpskit::M_CrouchControl* crouch_ = nullptr;
  engine::Transform* head_ = nullptr;
  std::vector<RecordingGun*> guns_;
  RecordingCamera* cam_ = nullptr;
  M_AgentControl* agent_ = nullptr;
};

TEST_F(M_AgentControlTest, StartEnablesTheFirstGunAndTheCameraAndShowsTheTouchControls) {
  M_AgentControl& agent = AddPlayer();
  Step();
  EXPECT_EQ(agent.currentGun, &Gun(0));
  // The exact count is left open; what matters is that this gun was enabled and the next one was
  // not.
  EXPECT_GT(Gun(0).told.enabled, 0);
  EXPECT_EQ(Gun(1).told.enabled, 0);
  EXPECT_EQ(cam_->told.enabled, 1);
  EXPECT_TRUE(agent.fireBtn->gameObject().ActiveSelf());
  EXPECT_TRUE(agent.dPad->gameObject().ActiveSelf());
  EXPECT_FALSE(KnobShown());
}

// Its own pad and look area stand in for the engine's while it lives, and give them back after.
TEST_F(M_AgentControlTest, OnScreenItsPadReplacesTheEnginesStickUntilItGoes) {
  M_AgentControl& agent = AddPlayer();
  // Checked before the first frame as well, to show that starting the controls is what hides the
  // engine's stick.
  EXPECT_TRUE(input_->Pad().MovementShown());
  Step();
  EXPECT_FALSE(input_->Pad().MovementShown());
  // No frame runs after this, so the stick must come back during the deactivation itself.
  agent.gameObject().SetActive(false);
  EXPECT_TRUE(input_->Pad().MovementShown());
}

TEST_F(M_AgentControlTest, OnADesktopTheTouchControlsAreHidden) {
  M_AgentControl& agent = AddPlayer(3, M_AgentControl::ControlType::Computer);
  Step();
  EXPECT_EQ(agent.controls, M_AgentControl::ControlType::Computer);
  for (engine::Collider* control : {agent.fireBtn.Get(), agent.dPad.Get(), agent.jumpBtn.Get(), agent.crouchBtn.Get()})
    EXPECT_FALSE(control->gameObject().ActiveSelf()) << control->gameObject().Name();
  EXPECT_TRUE(input_->Pad().MovementShown());
}

// The pad finger places the knob under itself and drives the pad only, wherever it slides.
TEST_F(M_AgentControlTest, ThePadFingerDrivesTheMotorAndTheKnobUntilItLifts) {
  M_AgentControl& agent = AddPlayer();
  Step();
  // This pixel becomes the pad's centre, and the offsets below are measured from it.
  const glm::vec2 down = Pixel(kPad);
  Touch(4, TouchPhase::Began, down);
  Step();
  EXPECT_EQ(agent.finger_dPad, 4);
  EXPECT_EQ(agent.dPadDown, down);
  EXPECT_TRUE(KnobShown());
  ExpectNear(agent.joystickGraphic->Position(), guiCam_->ScreenPointToWorldPoint({down.x, down.y, 50}));

  // Screen y drives movement along z. An offset of 50 is half the radius, and 0.5 squared gives
  // 0.25. The 300 pixel offsets exceed the radius, so the length is cut to 1 and the direction
  // kept, as with 0.7071 on both axes of the diagonal.
  const struct {
    glm::vec2 offset;
    glm::vec3 movement;
    float speed;
  } cases[] = {
      {{50, 0}, {0.25f, 0, 0}, 0.25f},                        // half the radius
      {{0, -300}, {0, 0, -1}, 1.0f},                          // clamped to the radius
      {{300, 300}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1.0f},  // full diagonal
  };
  for (const auto& c : cases) {
    Touch(4, TouchPhase::Moved, down + c.offset);
    Step();
    // The player has not been turned, so the motor's world direction equals the local one the gun
    // gets.
    ExpectNear(motor_->inputMoveDirection, c.movement);
    ExpectNear(Gun(0).told.move, c.movement);
    EXPECT_FLOAT_EQ(cam_->told.speed, c.speed);
    const glm::vec2 at = down + c.offset;
    // The knob follows the finger all the way, even where the movement is already cut to the
    // radius.
    ExpectNear(agent.joystickGraphic->Position(), guiCam_->ScreenPointToWorldPoint({at.x, at.y, 50}));
  }
  // A finger is bound where it begins, so sliding onto the fire button leaves it a pad finger.
  Touch(4, TouchPhase::Moved, kFire);
  Step();
  EXPECT_EQ(Gun(0).told.fired, 0);
  EXPECT_EQ(agent.finger_fireBtn, M_AgentControl::kNoFinger);

  // The lift happens over the fire button, yet the pad is released, because the finger is known by
  // its number and not by its place.
  Touch(4, TouchPhase::Ended, kFire);
  Step();
  EXPECT_EQ(agent.finger_dPad, M_AgentControl::kNoFinger);
  ExpectNear(motor_->inputMoveDirection, glm::vec3(0));
  EXPECT_EQ(agent.dPadDown, glm::vec2(0));
  EXPECT_FALSE(KnobShown());
}

TEST_F(M_AgentControlTest, TheFireFingerFiresEveryFrameItRestsAndASecondFingerIsNotBound) {
  M_AgentControl& agent = AddPlayer();
  Step();
  Touch(1, TouchPhase::Began, kFire);
  Step();
  EXPECT_EQ(agent.finger_fireBtn, 1);
  // The frame in which the finger lands only binds it; shots start with the next one.
  EXPECT_EQ(Gun(0).told.fired, 0);
  Touch(2, TouchPhase::Began, kFire);
  // Two frames give two shots. A second finger that counted as well would push the number higher.
  Step(2);
  EXPECT_EQ(agent.finger_fireBtn, 1);
  EXPECT_EQ(Gun(0).told.fired, 2);
  EXPECT_EQ(cam_->told.fired, 2);
  Touch(1, TouchPhase::Ended, kFire);
  Step(2);
  EXPECT_EQ(agent.finger_fireBtn, M_AgentControl::kNoFinger);
  EXPECT_EQ(Gun(0).told.fired, 2);  // the lift frame fires no more
}

TEST_F(M_AgentControlTest, TheJumpFingerHoldsTheJumpUntilItLifts) {
  M_AgentControl& agent = AddPlayer();
  Step();
  Touch(1, TouchPhase::Began, kJump);
  Step();
  EXPECT_EQ(agent.finger_jumpBtn, 1);
  EXPECT_TRUE(motor_->inputJump);
  // A cancelled touch must release the jump just as a lifted one does, or it would stay held with
  // no finger down.
  Touch(1, TouchPhase::Canceled, kJump);
  Step();
  EXPECT_EQ(agent.finger_jumpBtn, M_AgentControl::kNoFinger);
  EXPECT_FALSE(motor_->inputJump);
}

// On 800 × 480 the delta is divided by 3 × 800/960 = 2.5 and 3 × 480/640 = 2.25.
TEST_F(M_AgentControlTest, LookFingerOnEmptyScreenTurnsByTheDeltaScaledToTheScreen) {
  M_AgentControl& agent = AddPlayer();
  Step();
  const glm::vec2 down = Pixel(kEmpty);
  Touch(7, TouchPhase::Began, down);
  Step();
  EXPECT_EQ(agent.finger_rotateControls, 7);
  // Worked through: 25 / 2.5 = 10 degrees of yaw and 22.5 / 2.25 = 10 degrees of pitch.
  Touch(7, TouchPhase::Moved, down + glm::vec2(25, 22.5f));
  Step();
  ExpectNear(Gun(0).told.rot, {10, 10, 0});
  ExpectNear(cam_->told.rot, {10, 10, 0});
  // `rotationY` holds the summed pitch; the yaw goes into the player's transform, checked next.
  EXPECT_FLOAT_EQ(agent.rotationY, 10);
  ExpectNear(agent.transform().Forward(), engine::AngleAxis(10, engine::kUp) * glm::vec3(0, 0, 1));
  Touch(7, TouchPhase::Ended, down);
  Step();
  EXPECT_EQ(agent.finger_rotateControls, M_AgentControl::kNoFinger);
  // A zero must be sent after the lift, replacing the recorded 10, or the camera behaviour would
  // keep its last turn.
  ExpectNear(cam_->told.rot, glm::vec3(0));
}

TEST_F(M_AgentControlTest, PitchStopsAtTheLimitsWhileYawIsUnlimited) {
  M_AgentControl& agent = AddPlayer(3, M_AgentControl::ControlType::Computer);
  Step();
  input_->SetAxis("Mouse Y", 10);  // 150 degrees a frame
  // The first frame already goes past 60 and is clamped; the second shows that the value stays
  // there.
  Step(2);
  EXPECT_FLOAT_EQ(agent.rotationY, 60);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1. Looking up by 60 is a turn of -60 about x.
  EXPECT_NEAR(std::abs(glm::dot(head_->LocalRotation(), engine::EulerToQuat({-60, 0, 0}))), 1, 1e-5f);
  EXPECT_FLOAT_EQ(motor_->ladder.camRot, -60);
  input_->SetAxis("Mouse Y", -10);
  Step(3);
  EXPECT_FLOAT_EQ(agent.rotationY, -60);
  // An axis keeps its value until set again, so the pitch input is zeroed to leave yaw alone.
  input_->SetAxis("Mouse Y", 0);
  input_->SetAxis("Mouse X", 6);  // 90 degrees a frame
  // Five frames of 90 degrees make 450, a full turn plus 90, with no clamp on the way.
  Step(5);
  ExpectNear(agent.transform().Forward(), engine::AngleAxis(450, engine::kUp) * engine::kForward);
}

TEST_F(M_AgentControlTest, KeyboardMovesJumpsFiresOncePerLeftClickAndCrouchesOnC) {
  M_AgentControl& agent = AddPlayer(3, M_AgentControl::ControlType::Computer);
  Step();
  input_->SetAxis("Vertical", 0.5f);
  input_->KeyDown(engine::Key::Space);
  Step();
  ExpectNear(motor_->inputMoveDirection, {0, 0, 0.25f});
  EXPECT_FLOAT_EQ(Gun(0).told.speed, 0.25f);
  EXPECT_TRUE(motor_->inputJump);
  input_->KeyUp(engine::Key::Space);
  Step();
  EXPECT_FALSE(motor_->inputJump);

  input_->MouseButton(0, true);
  // Held for three frames but fired once: a mouse click counts on the press, unlike the touch
  // button, which fires while the finger rests.
  Step(3);
  EXPECT_EQ(Gun(0).told.fired, 1);
  input_->MouseButton(0, false);
  // The other button is pressed in place of the left one and must leave the count at 1.
  input_->MouseButton(1, true);
  Step();
  EXPECT_EQ(Gun(0).told.fired, 1);

  Key(engine::Key::C);
  EXPECT_TRUE(agent.isCrouching);
  EXPECT_FLOAT_EQ(crouch_->contrSizeTo, 1);
}

// Easing is applied in the player's frame and the motor gets it turned into the world.
TEST_F(M_AgentControlTest, MovementIsEasedInsideTheUnitCircleAndCutOutsideIt) {
  M_AgentControl& agent = AddPlayer();
  // Turned by 90 degrees so that local and world directions differ: a local (0.25, 0, 0) reaches
  // the motor as (0, 0, -0.25).
  agent.transform().SetEulerAngles({0, 90, 0});
  // Lengths up to 1 are squared, so 0.5 becomes 0.25, and longer input is scaled to length 1. Zero
  // input has no direction to scale and must come out as plain zero.
  const struct {
    glm::vec3 input, eased;
    float speed;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{0.5f, 0, 0}, {0.25f, 0, 0}, 0.25f},
      {{1, 0, 1}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1},
      {{0, 0, -5}, {0, 0, -1}, 1},
  };
  for (const auto& c : cases) {
    agent.MoveCharacter(c.input);
    ExpectNear(cam_->told.move, c.eased);
    EXPECT_FLOAT_EQ(cam_->told.speed, c.speed);
    ExpectNear(motor_->inputMoveDirection, agent.transform().TransformDirection(c.eased));
  }
}

TEST_F(M_AgentControlTest, TheCrouchButtonCrouchesAndStandingUpIsRefusedUnderALowCeiling) {
  M_AgentControl& agent = AddPlayer();
  Step();
  Touch(1, TouchPhase::Began, kCrouch);
  Step();
  Touch(1, TouchPhase::Ended, kCrouch);
  // Gives the controller time to shrink, since the ceiling below is placed from its crouched
  // height.
  Step(60);
  ASSERT_TRUE(agent.isCrouching);
  EXPECT_FLOAT_EQ(crouch_->mainToPos, 0);
  const float top = agent.transform().Position().y + contr_->height / 2;

  // The box is 1 thick with its centre 1 above the character's top, which leaves a gap of 0.5.
  // Standing up raises the target height from 1 to 2, more than fits.
  engine::BoxCollider& ceiling = Box("Ceiling", {kPlayer.x, top + 0.5f + 0.5f, kPlayer.z}, {4, 1, 4});
  Touch(2, TouchPhase::Began, kCrouch);
  Step();
  EXPECT_TRUE(agent.isCrouching);
  EXPECT_FLOAT_EQ(crouch_->contrSizeTo, 1);

  ceiling.gameObject().SetActive(false);
  Touch(2, TouchPhase::Ended, kCrouch);
  // A new finger is needed because the button acts when a touch begins; the refused press is not
  // tried again by itself.
  Touch(3, TouchPhase::Began, kCrouch);
  Step();
  EXPECT_FALSE(agent.isCrouching);
  EXPECT_FLOAT_EQ(crouch_->mainToPos, 0.5f);
  EXPECT_FLOAT_EQ(crouch_->contrSizeTo, 2);
}

// The whole name is compared, case included, so a numbered copy such as "Ladder (1)" does not
// count.
TEST_F(M_AgentControlTest, OnlyAnObjectNamedExactlyLadderPutsTheCharacterOnALadder) {
  const struct {
    const char* name;
    bool onLadder;
  } cases[] = {{"Ladder", true}, {"ladder", false}, {"Ladder (1)", false}, {"Wall", false}};
  M_AgentControl& agent = AddPlayer();
  float z = kPlayer.z;
  for (const auto& c : cases) {
    // The flag is cleared for each case, so a ladder found earlier cannot carry over.
    motor_->ladder.onLadder = false;
    agent.transform().SetPosition({kPlayer.x, kPlayer.y, z});
    Box(c.name, {kPlayer.x, kPlayer.y, z + 1.5f});
    // The move itself reports the hit to the agent, so no frame is needed before the check.
    contr_->Move({0, 0, 2});
    EXPECT_EQ(motor_->ladder.onLadder, c.onLadder) << c.name;
    // Starts the next case beyond the last box, which ends 2 units ahead of the old position.
    z += 5;
  }
}

TEST_F(M_AgentControlTest, WalkingIntoAFreeBodyPushesItUnlessFallingOntoIt) {
  const struct {
    const char* name;
    bool kinematic;
    glm::vec3 offset, move;
    bool pushed;
  } cases[] = {
      {"ahead", false, {0, 0, 1.5f}, {0, 0, 2}, true},
      {"kinematic", true, {0, 0, 1.5f}, {0, 0, 2}, false},
      {"below", false, {0, -1.6f, 0}, {0, -2, 0}, false},
  };
  M_AgentControl& agent = AddPlayer();
  float x = kPlayer.x - 6;
  for (const auto& c : cases) {
    // Raised to y = 4, clear of the floor, so the box is what the move meets. In the "below" case
    // its top is at 2.9, just under the feet at 3.
    const glm::vec3 at{x, kPlayer.y + 3, kPlayer.z};
    agent.transform().SetPosition(at);
    auto& body = Box(c.name, at + c.offset).gameObject().AddComponent<engine::Rigidbody>();
    body.isKinematic = c.kinematic;
    contr_->Move(c.move);
    // Read straight after the move with no frame between, so the velocity is what the push alone
    // gave.
    ExpectNear(body.velocity(), c.pushed ? glm::vec3(0, 0, 2) : glm::vec3(0));
    x += 4;
  }
}

TEST_F(M_AgentControlTest, SwitchingCyclesThroughTheGunsAndKeepsTheCurrentOneForAnUnknownNumber) {
  M_AgentControl& agent = AddPlayer();
  Step();
  // Starts from gun 0. Three steps to the next gun give 1, 2 and back to 0; then 2 is picked, -1
  // and 3 are out of range and keep 2, and 0 is picked last. The marker is -2 because -1 is itself
  // a number under test.
  const struct {
    int asked;  // -2: the next gun
    int number;
  } cases[] = {{-2, 1}, {-2, 2}, {-2, 0}, {2, 2}, {-1, 2}, {3, 2}, {0, 0}};
  for (const auto& c : cases) {
    const int before = Gun(c.number).told.enabled;
    const int number = c.asked == -2 ? agent.SwitchWeapon() : agent.SwitchWeapon(c.asked);
    EXPECT_EQ(number, c.number) << c.asked;
    EXPECT_EQ(agent.currentGun, &Gun(c.number));
    // The selected gun is enabled once per call, even when the number was refused and the gun
    // stays the same.
    EXPECT_EQ(Gun(c.number).told.enabled, before + 1);
  }
  // Switching has sent no disable call to the guns left behind; `DisableFPS` then disables the
  // current one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Gun(i).told.disabled, 0);
  agent.DisableFPS();
  EXPECT_EQ(Gun(0).told.disabled, 1);
  EXPECT_EQ(cam_->told.disabled, 1);
}

// With no guns, or a tuned gun number past the list, no gun is selected and firing does nothing.
TEST_F(M_AgentControlTest, AnAgentWithoutGunsSelectsNone) {
  M_AgentControl& agent = AddPlayer(0);
  Step();
  EXPECT_FALSE(agent.currentGun);
  // The returned 0 does not prove that a gun is selected; `currentGun` stays null here.
  EXPECT_EQ(agent.SwitchWeapon(), 0);
  EXPECT_EQ(agent.SwitchWeapon(1), 0);
  EXPECT_FALSE(agent.currentGun);
  Touch(1, TouchPhase::Began, kFire);
  // One frame binds the finger and the next fires, so the camera behaviour hears one shot although
  // there is no gun.
  Step(2);
  EXPECT_EQ(cam_->told.fired, 1);
}

TEST_F(M_AgentControlTest, AGunNumberPastTheListSelectsNoGunUntilTheNextSwitch) {
  M_AgentControl& agent = AddPlayer(2);
  // Set before the first frame, because the starting gun is chosen there.
  agent.currentGunNum = 5;
  Step();
  EXPECT_FALSE(agent.currentGun);
  // The number after 5 is past a list of two, so the switch wraps to gun 0.
  EXPECT_EQ(agent.SwitchWeapon(), 0);
  EXPECT_EQ(agent.currentGun, &Gun(0));
}

// A pad of no travel deflects fully; a look divisor of 0 turns touch look off.
TEST_F(M_AgentControlTest, ZeroPadRadiusOrLookDivisorGivesFiniteInput) {
  M_AgentControl& agent = AddPlayer();
  // Both zeros would be divisors. With the radius at 0, a slide of 10 pixels must give full
  // movement of length 1 and not an infinite or undefined one.
  agent.radiusForDPad = 0;
  agent.rotatePlayerDivider = 0;
  Step();
  const glm::vec2 pad = Pixel(kPad), look = Pixel(kEmpty);
  Touch(1, TouchPhase::Began, pad);
  // Two fingers land in the same frame and take separate roles, one on the pad and one for
  // looking.
  Touch(2, TouchPhase::Began, look);
  Step();
  Touch(1, TouchPhase::Moved, pad + glm::vec2(0, 10));
  Touch(2, TouchPhase::Moved, look + glm::vec2(30, 30));
  Step();
  ExpectNear(motor_->inputMoveDirection, {0, 0, 1});
  EXPECT_FLOAT_EQ(agent.rotationY, 0);
  ExpectNear(agent.transform().Forward(), engine::kForward);
}

// A player with the controls alone: every step skips what is missing.
TEST_F(M_AgentControlTest, APlayerWithoutMotorCrouchControlCameraOrGunsRunsWithout) {
  GameObject& player = GameObject::Create("Bare");
  player.transform().SetPosition(kPlayer);
  M_AgentControl& agent = Controls(player, M_AgentControl::ControlType::Mobile);
  Step();
  const glm::vec3 places[] = {kFire, kPad, kJump, kCrouch, kEmpty};
  for (int finger = 0; finger < 5; ++finger) Touch(finger + 1, TouchPhase::Began, places[finger]);
  Step();
  // A shift of 0.3 stays inside the half width of 0.5, so fingers on a control remain on it while
  // they move.
  for (int finger = 0; finger < 5; ++finger) Touch(finger + 1, TouchPhase::Moved, places[finger] + glm::vec3(0.3f, 0.3f, 0));
  Step();
  agent.Interact("reload");
  agent.DisableFPS();
  // The crouch button was pressed, but with no crouch control the state must not change.
  EXPECT_FALSE(agent.isCrouching);
  // The pad and look fingers are still bound, so missing parts did not stop the touches from being
  // handled.
  EXPECT_NE(agent.finger_dPad, M_AgentControl::kNoFinger);
  EXPECT_NE(agent.finger_rotateControls, M_AgentControl::kNoFinger);
}

}  // namespace
