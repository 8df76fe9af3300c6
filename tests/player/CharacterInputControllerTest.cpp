/*
 * Checks the way from keys and axes to the body: the controller turns input into a direction and
 * jump requests, picks the walking or the swimming motor, and MouseLook turns the body and tilts
 * the camera. Tests set input, step whole frames and read the motors, the body or the transforms.
 * The jump tests depend on timing, so they count frames and restart the world before replaying a
 * situation. Floors are stone at y = 0, so a standing body has its feet at 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "player/MouseLook.h"

namespace player_test {
namespace {
using player::CharacterInputController;

// Whole frames of 1/60 s through the engine, with input fed to its input module.
using CharacterInputControllerTest = PlayerWorld;

TEST_F(CharacterInputControllerTest, MoveDirectionIsTheStickTurnedWithTheBodyAndAtMostOneLong) {
  struct Case {
    std::string name;
    float horizontal, vertical, yaw;
    glm::vec3 expected;
  };
  // The length of each part of a diagonal of length 1: sqrt(0.5) = 0.707.
  const float h = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {"a full diagonal is scaled to length 1", 1, 1, 0, {h, 0, h}},
      {"a half stick stays half", 0.5f, 0, 0, {0.5f, 0, 0}},
      {"forward follows the body's yaw", 0, 1, 90, {1, 0, 0}},
      {"left follows it too", -1, 0, 90, {0, 0, 1}},
  };
  FillBox(blocks_.stone, {-3, 0, -3}, {3, 0, 3});
  const Player p = MakePlayer({0, 0.5f, 0});
  for (const Case& c : cases) {
    // At yaw 90 the body's forward, +z at rest, points along +x, and its left points along +z.
    p.body->transform().SetEulerAngles({0, c.yaw, 0});
    Input().SetAxis("Horizontal", c.horizontal);
    Input().SetAxis("Vertical", c.vertical);
    Step();
    const glm::vec3 dir = p.motor->inputMoveDirection;
    EXPECT_NEAR(dir.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(dir.y, c.expected.y, 1e-5f) << c.name;
    EXPECT_NEAR(dir.z, c.expected.z, 1e-5f) << c.name;
    // Undoes the frame's walking, so that each case starts from the same spot on the floor.
    p.body->SetPosition({0, 0.5f, 0});
  }
}

TEST_F(CharacterInputControllerTest, WaterIsTestedAtOneFifthOfTheBodyHeight) {
  struct Case {
    std::string name;
    float feet;
    bool inWater;
  };
  // Sea floor at y = 0, water cells y = 1 to 4 (surface at 4.5); body height 2, so the sample is 0.4 above the feet.
  const std::vector<Case> cases = {
      {"standing on the bottom swims", 0.5f, true},
      {"the sample in the top water cell swims", 3.9f, true},
      {"a sample exactly on the surface rounds to the even cell below", 4.1f, true},
      {"feet in the water but the sample above walks", 4.2f, false},
      {"high above the sea walks", 8.0f, false},
  };
  FillBox(blocks_.stone, {-2, 0, -2}, {2, 0, 2});
  FillBox(blocks_.water, {-2, 1, -2}, {2, 4, 2});
  const Player p = MakePlayer({0, 0, 0}, 2.0f, 0.4f);
  for (const Case& c : cases) {
    p.body->SetPosition({0, c.feet, 0});
    // Asked without a frame in between, so the answer must come from the body's present position.
    EXPECT_EQ(p.controller->IsInWater(), c.inWater) << c.name;
  }
}

TEST_F(CharacterInputControllerTest, EnablesTheMotorThatMatchesTheMedium) {
  FillBox(blocks_.stone, {-2, 0, -2}, {2, 0, 2});
  FillBox(blocks_.water, {-2, 1, -2}, {2, 4, 2});
  // A second, dry floor away from the water, for the change back to walking.
  FillBox(blocks_.stone, {10, 0, -2}, {12, 0, 2});
  const Player p = MakePlayer({0, 0.5f, 0});
  // The key stays down through both halves of the test: the same control first means rising in
  // water, then jumping on land.
  Input().KeyDown(engine::Key::Space);
  Step();
  EXPECT_TRUE(p.waterMotor->IsEnabled());
  EXPECT_FALSE(p.motor->IsEnabled());
  EXPECT_TRUE(p.waterMotor->inputEmersion) << "the jump control rises in water";
  p.body->SetPosition({11, 0.5f, 0});
  Step();
  EXPECT_FALSE(p.waterMotor->IsEnabled());
  EXPECT_TRUE(p.motor->IsEnabled());
  EXPECT_TRUE(p.motor->holdingInputJump);
}

class JumpBufferTest : public PlayerWorld {
 protected:
  static constexpr float kDrop = 1.5f;  // the feet start this far above the floor
  Player Drop() {
    FillBox(blocks_.stone, {-3, 0, -3}, {3, 0, 3});
    return MakePlayer({0, 0.5f + kDrop, 0});
  }
  // Frames until the falling body first stands on the floor, without any input.
  int LandingFrame() {
    const Player p = Drop();
    // The limit of 299 frames ends the test with a failure when the body never lands, instead of
    // hanging.
    for (int frame = 1; frame < 300; ++frame) {
      Step();
      if (p.body->IsGrounded()) return frame;
    }
    ADD_FAILURE() << "the body never landed";
    return 0;
  }
  // The highest the feet get above the floor after landing, with "Jump" pressed `early` frames before the
  // landing frame and held from then on.
  float PeakAfterLanding(int early) {
    // A first run without input finds the landing frame; the second run repeats the same fall with
    // the press placed relative to it. This works only while both falls take the same number of
    // frames.
    const int landing = LandingFrame();
    Restart();
    const Player p = Drop();
    for (int frame = 1; frame < landing - early; ++frame) Step();
    Input().KeyDown(engine::Key::Space);
    // Runs through the landing frame itself, early + 1 frames in all, so the fall from 1.5 is not
    // counted in the peak.
    for (int frame = landing - early; frame <= landing; ++frame) Step();
    float peak = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      // Feet height above the floor's top at 0.5: it stays near 0 when no jump follows.
      peak = std::max(peak, p.body->GetPosition().y - 0.5f);
    }
    return peak;
  }
};

TEST_F(JumpBufferTest, APressShortlyBeforeLandingJumpsOnLanding) {
  EXPECT_GT(PeakAfterLanding(9), 2.0f) << "pressed 0.15 s before landing and held: a full jump";
}

// Together with the test above this brackets how long a press is remembered: at least 9 frames,
// 0.15 s, and less than 15 frames, 0.25 s.
TEST_F(JumpBufferTest, APressTooLongBeforeLandingLapses) {
  EXPECT_LT(PeakAfterLanding(15), 0.01f) << "pressed 0.25 s before landing: no jump";
}

TEST_F(JumpBufferTest, HoldingTheControlJumpsOnceAndReleasingEndsTheRequest) {
  FillBox(blocks_.stone, {-3, 0, -3}, {3, 0, 3});
  const Player p = MakePlayer({0, 0.5f, 0});
  Step(5);
  Input().KeyDown(engine::Key::Space);
  int takeOffs = 0;
  bool wasGrounded = true;
  for (int frame = 0; frame < 180; ++frame) {  // 3 s held: long enough for two jumps
    Step();
    // A take-off is leaving the ground while moving up; merely losing contact does not count.
    if (wasGrounded && !p.body->IsGrounded() && p.body->GetDeltaPosition().y > 0) ++takeOffs;
    wasGrounded = p.body->IsGrounded();
  }
  EXPECT_EQ(takeOffs, 1);
  // inputJump is the pending request and holdingInputJump the state of the control, so the first
  // may end while the second lasts.
  EXPECT_FALSE(p.motor->inputJump) << "the request lapsed while the control stayed held";
  Input().KeyUp(engine::Key::Space);
  Step();
  EXPECT_EQ(p.controller->jumpPressedTime, CharacterInputController::kNotPressed);
  EXPECT_FALSE(p.motor->holdingInputJump);
}

TEST_F(JumpBufferTest, ATapPressedAndReleasedWithinOneFrameJumps) {
  // Frames of 1/60 s and physics steps of 0.02 s: one frame in six runs no step, so each of six
  // consecutive frames is tried for the tap.
  for (int phase = 0; phase < 6; ++phase) {
    Restart();
    FillBox(blocks_.stone, {-3, 0, -3}, {3, 0, 3});
    const Player p = MakePlayer({0, 0.5f, 0});
    Step(30 + phase);
    // Both events arrive before the next frame, so the key is already up when the frame runs; the
    // press itself has to be remembered until a physics step uses it.
    Input().KeyDown(engine::Key::Space);
    Input().KeyUp(engine::Key::Space);
    float peak = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      peak = std::max(peak, p.body->GetPosition().y - 0.5f);
    }
    EXPECT_GT(peak, 1.0f) << "tap after " << 30 + phase << " frames";
  }
}

TEST_F(JumpBufferTest, WithHoldToJumpHoldingTheControlClimbsTerraceAfterTerrace) {
  struct Case {
    const char* name;
    bool holdToJump;
    float top;  // where the feet end, one block a terrace
  };
  const Case cases[] = {{"off: one jump, one terrace", false, 1.5f}, {"on: a jump at every landing", true, 4.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The setting is static and shared by all controllers, so each case sets it anew before making
    // its player.
    CharacterInputController::holdToJump = c.holdToJump;
    FillBox(blocks_.stone, {-3, 0, -2}, {40, 0, 2});
    // Step n starts at x = 3n - 2 and adds a layer at y = n: the terraces begin at x = 1, 4, 7 and
    // 10, with tops at 1.5, 2.5, 3.5 and 4.5. Each is one block higher than the last and has to be
    // jumped.
    for (int step = 1; step <= 4; ++step) FillBox(blocks_.stone, {3 * step - 2, step, -2}, {40, step, 2});
    const Player p = MakePlayer({0, 0.5f, 0});
    Step(5);
    Input().SetAxis("Horizontal", 1);
    Input().KeyDown(engine::Key::Space);
    Step(300);
    Input().KeyUp(engine::Key::Space);
    Input().SetAxis("Horizontal", 0);
    // Gives a jump still under way time to land before the height is read.
    Step(60);
    EXPECT_NEAR(p.body->GetPosition().y, c.top, 0.01f);
    EXPECT_TRUE(p.body->IsGrounded()) << "releasing the control ends the jumping";
    EXPECT_FALSE(p.motor->inputJump);
  }
}

// A player object turned by MouseLook about Y with a camera child tilted by one about X.
class MouseLookTest : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    FillBox(blocks_.stone, {-3, 0, -3}, {3, 0, 3});
    player_ = MakePlayer({0, 0.5f, 0});
    // The two components split the look: yaw goes to the body, so walking follows it, and pitch
    // goes to the camera child alone.
    bodyLook_ = &player_.body->gameObject().AddComponent<player::MouseLook>();
    bodyLook_->axis = player::Axis::Y;
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.transform().SetParent(&player_.body->transform(), false);
    camera.transform().SetLocalPosition({0, 1.6f, 0});
    cameraLook_ = &camera.AddComponent<player::MouseLook>();
    cameraLook_->axis = player::Axis::X;
    engine::Input::SetCursorVisible(false);  // captured, as while playing
  }
  // Holds the look axes for `frames` frames, then lets the smoothing settle.
  void Look(float mouseX, float mouseY, int frames) {
    Input().SetAxis("Mouse X", mouseX);
    Input().SetAxis("Mouse Y", mouseY);
    Step(frames);
    // The axes keep their values until set again, so they are zeroed before the settling frames;
    // otherwise the turn would go on.
    Input().SetAxis("Mouse X", 0);
    Input().SetAxis("Mouse Y", 0);
    Step(60);
  }
  // An angle in degrees, read back in [0, 360), as a signed angle.
  static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

  Player player_;
  player::MouseLook* bodyLook_ = nullptr;
  player::MouseLook* cameraLook_ = nullptr;
};

TEST_F(MouseLookTest, TurningMovesTheBodyAndLookingTiltsOnlyTheCamera) {
  // One unit on the axis turns 5 degrees a frame, so 9 frames give 45 and 6 frames give 30.
  Look(1, 0, 9);   // 45 degrees to the right
  Look(0, -1, 6);  // 30 degrees down
  const glm::vec3 body = player_.body->transform().EulerAngles();
  const glm::vec3 camera = player_.body->transform().Children()[0]->LocalEulerAngles();
  EXPECT_NEAR(Signed(body.x), 0, 1e-3f) << "the body never tilts";
  EXPECT_NEAR(body.y, 45, 1e-2f);
  EXPECT_NEAR(Signed(camera.y), 0, 1e-2f) << "the camera does not turn on its own";
  EXPECT_NEAR(Signed(camera.x), 30, 1e-2f) << "looking down is a positive pitch";
  Input().SetAxis("Vertical", 1);
  Step();
  const glm::vec3 walk = player_.motor->inputMoveDirection;
  // At a yaw of 45 degrees, forward has equal x and z parts of 0.707.
  EXPECT_NEAR(walk.x, std::sqrt(0.5f), 1e-3f) << "walking follows the turn";
  EXPECT_NEAR(walk.y, 0, 1e-5f) << "and not the tilt";
  EXPECT_NEAR(walk.z, std::sqrt(0.5f), 1e-3f);
}

TEST_F(MouseLookTest, PitchStaysWithinTheLimits) {
  struct Case {
    std::string name;
    float mouseY;
    int frames;
    float pitch;  // accumulated from the previous case
  };
  // Up is negative pitch. The last case shows that the stored angle itself is clamped: 2 units
  // take 10 degrees off 90 at once, with no surplus from the far movement to undo first.
  const std::vector<Case> cases = {
      {"a little up", 1, 1, -5},
      {"far up stops straight up", 30, 10, -90},
      {"far down stops straight down", -30, 10, 90},
      {"back up from the limit at once", 2, 1, 80},
  };
  for (const Case& c : cases) {
    Look(0, c.mouseY, c.frames);
    EXPECT_FLOAT_EQ(cameraLook_->angles.x, c.pitch) << c.name;
    const glm::vec3 forward = player_.body->transform().Children()[0]->Forward();
    // Ties the stored angle to where the camera really looks: a pitch of -5 gives a forward y of
    // +0.087.
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(c.pitch)), 1e-3f) << c.name;
  }
}

TEST_F(MouseLookTest, TheLimitsAreTunable) {
  cameraLook_->sensitivity = 2;
  cameraLook_->minimumY = -60;
  cameraLook_->maximumY = 45;
  Look(0, 100, 1);
  EXPECT_FLOAT_EQ(cameraLook_->angles.x, -60);
  // With sensitivity 2, two frames of 3 units move the pitch by 12 degrees, from -60 to -48.
  Look(0, -3, 2);
  EXPECT_FLOAT_EQ(cameraLook_->angles.x, -48);
  Look(0, -100, 1);
  EXPECT_FLOAT_EQ(cameraLook_->angles.x, 45);
}

}  // namespace
}  // namespace player_test
