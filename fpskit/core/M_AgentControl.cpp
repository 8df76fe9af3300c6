/*
 * Turns keyboard and mouse input or screen touches into the same few calls (MoveCharacter,
 * CameraControls, SetJump, FireWeapon, Crouch), which pass the result on to the motor, the current
 * gun and the camera component. Awake looks these up and has to run before EnableFPS, which picks
 * the gun and settles the input mode that Update follows from then on. In touch mode the finger_
 * fields carry the state: a touch that begins claims a role, later frames act on the role by
 * finger id, and the lift gives it back. A motor, gun, camera or crouch component that was not
 * found is skipped where it would be used.
 */
#include "fpskit/core/M_AgentControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/M_GenericCamera.h"
#include "fpskit/core/O_AgentControls.h"
#include "fpskit/core/TouchDispatch.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "fpskit/motor/M_CrouchControl.h"
#include "fpskit/weapons/M_GenericGun.h"

namespace fpskit {

namespace {
// The screen the touch look divisor is tuned for.
constexpr float kReferenceWidth = 960.0f;
constexpr float kReferenceHeight = 640.0f;
// The head value and the height belong together: Crouch hands over one pair or the other in a
// single ChangeVariables call.
constexpr float kStandingHead = 0.5f, kStandingHeight = 2.0f;
constexpr float kCrouchingHead = 0.0f, kCrouchingHeight = 1.0f;

// A pad of no travel deflects fully toward the finger.
float PadDeflection(float pixels, float radius) {
  // With a radius of 100, 50 pixels give 0.5 and 250 pixels give 1; with a radius of 0, 5 pixels
  // already give 1 and 0 pixels give 0.
  return radius > 0 ? glm::clamp(pixels / radius, -1.0f, 1.0f) : glm::sign(pixels);
}

// A divisor of 0 (a tunable or the screen size) turns touch look off instead of spinning.
float LookStep(float delta, float divisor) { return divisor != 0 ? delta / divisor : 0.0f; }

// Acts on the control's whole game object, not just the collider; a control left unset is passed
// over.
void SetActive(engine::Component* control, bool active) {
  if (control) control->gameObject().SetActive(active);
}
}  // namespace

engine::FieldTable M_AgentControl::Fields() {
  using C = M_AgentControl;
  // What Awake looks up (controller, motor, guns, camera, crouch control) is not in the table, nor
  // is currentGun, which SwitchWeapon derives from currentGunNum.
  return engine::FieldTable()
      .Add("fireBtn", &C::fireBtn)
      .Add("dPad", &C::dPad)
      .Add("joystickGraphic", &C::joystickGraphic)
      .Add("switchWeaponsBtn", &C::switchWeaponsBtn)
      .Add("jumpBtn", &C::jumpBtn)
      .Add("sprintBtn", &C::sprintBtn)
      .Add("crouchBtn", &C::crouchBtn)
      .Add("guiCam", &C::guiCam)
      .Add("camObj", &C::camObj)
      .Add("mainObj", &C::mainObj)
      .Add("radiusForDPad", &C::radiusForDPad)
      .Add("rotatePlayerDivider", &C::rotatePlayerDivider)
      .Add("sensitivityX", &C::sensitivityX)
      .Add("sensitivityY", &C::sensitivityY)
      .Add("minimumX", &C::minimumX)
      .Add("maximumX", &C::maximumX)
      .Add("minimumY", &C::minimumY)
      .Add("maximumY", &C::maximumY)
      .Add("rotationY", &C::rotationY)
      .Add("finger_dPad", &C::finger_dPad)
      .Add("finger_fireBtn", &C::finger_fireBtn)
      .Add("finger_rotateControls", &C::finger_rotateControls)
      .Add("finger_jumpBtn", &C::finger_jumpBtn)
      .Add("currentGunNum", &C::currentGunNum)
      .AddEnum("controls", &C::controls, {{"Computer", ControlType::Computer}, {"Mobile", ControlType::Mobile}})
      .Add("isCrouching", &C::isCrouching);
}

void M_AgentControl::Awake() {
  obj = &gameObject();
  trans = &transform();
  contr = GetComponent<engine::CharacterController>();
  // Emptied first, so that a repeated call does not list the guns twice and shift what a weapon
  // number means.
  gunsList.clear();
  // The order found here is the numbering: currentGunNum and SwitchWeapon index this list.
  for (M_GenericGun* gun : gameObject().GetComponentsInChildren<M_GenericGun>()) gunsList.emplace_back(gun);
  motor = GetComponent<M_CharacterMotor>();
  camComp = gameObject().GetComponentInChildren<M_GenericCamera>();
  crouchComp = gameObject().GetComponentInChildren<M_CrouchControl>();
}

void M_AgentControl::EnableFPS() {
  // Turns the tuned number into the currentGun reference, which is unset until then.
  SwitchWeapon(currentGunNum);
  if (currentGun) currentGun->EnableWeapon();
  if (camComp) camComp->EnableCamera(nullptr);
  // A phone gets touch controls even when Computer was chosen. The outcome is written back to
  // controls, because Update and OnDisable decide by that field alone.
  const bool mobile = engine::Platform::IsPhone() || controls == ControlType::Mobile;
  controls = mobile ? ControlType::Mobile : ControlType::Computer;
  ShowTouchControls(mobile);
}

void M_AgentControl::ShowTouchControls(bool show) {
  for (const engine::Ref<engine::Collider>* control :
       {&fireBtn, &dPad, &switchWeaponsBtn, &jumpBtn, &sprintBtn, &crouchBtn})
    SetActive(control->Get(), show);
  if (joystickGraphic) joystickGraphic->gameObject().SetActive(false);  // shown while a finger holds the pad
  // Only ever hides them; OnDisable is the counterpart that shows them again.
  if (show) engine::TouchControls::SetMovementShown(false);             // the pad and look area replace the engine's
}

void M_AgentControl::OnDisable() {
  // The test matches ShowTouchControls, which hides the engine's controls in Mobile mode only.
  if (controls == ControlType::Mobile) engine::TouchControls::SetMovementShown(true);
}

void M_AgentControl::DisableFPS() {
  if (currentGun) currentGun->DisableWeapon();
  if (camComp) camComp->DisableCamera();
}

void M_AgentControl::Update() {
  if (controls == ControlType::Mobile)
    FingerInput();
  else
    KeyboardInput();
  // Runs in both modes and reports the controller's own velocity, so the gun and camera learn how
  // the body really moves and not just what the input asked for.
  ControllerVelocityUpdate();
}

void M_AgentControl::ControllerVelocityUpdate() {
  if (!contr) return;
  const glm::vec3 velocity = contr->Velocity();
  if (currentGun) currentGun->MovementVector(velocity);
  if (camComp) camComp->MovementVector(velocity);
}

void M_AgentControl::KeyboardInput() {
  using engine::Input;
  // Called every frame, zero input included, so releasing the keys stops the motor without a
  // separate step.
  MoveCharacter({Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical")});
  SetJump(Input::GetButton("Jump"));
  // An axis value of 0.2 at sensitivity 15 turns by 3 degrees. The sensitivities apply to the
  // mouse; touch look is scaled in TouchHeld.
  CameraControls(Input::GetAxis("Mouse X") * sensitivityX, Input::GetAxis("Mouse Y") * sensitivityY);
  // Fires once per click, whereas a finger on the fire button calls FireWeapon on each held frame.
  if (Input::GetMouseButtonDown(0)) FireWeapon();
  if (Input::GetKeyDown(engine::Key::C)) Crouch();
}

void M_AgentControl::FingerInput() {
  DispatchTouches([this](const engine::Touch& t) { TouchBegan(t); }, [this](const engine::Touch& t) { TouchHeld(t); },
                  [this](const engine::Touch& t) { TouchEnded(t); });
}

// Without a GUI camera every touch lands on empty screen.
void M_AgentControl::TouchBegan(const engine::Touch& touch) {
  std::optional<engine::RaycastHit> hit;
  if (const engine::Camera* camera = guiCam.Get())
    hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), camera->farClip);
  if (!hit) {
    // The first finger that hits nothing becomes the look finger; further ones are ignored until
    // it lifts. A touch that hits any collider, even one that is no control, never starts a look.
    if (finger_rotateControls == kNoFinger) finger_rotateControls = touch.fingerId;
    return;
  }
  // The kNoFinger test keeps a role with the finger that took it first. Nothing fires yet; that
  // begins with the first held call.
  if (fireBtn == hit->collider && finger_fireBtn == kNoFinger) finger_fireBtn = touch.fingerId;
  if (dPad == hit->collider && finger_dPad == kNoFinger) {
    finger_dPad = touch.fingerId;
    // The pad's centre is where the finger landed, not the middle of its collider, so the first
    // touch gives no movement.
    dPadDown = touch.position;
    PlaceKnob(touch.position);
    if (joystickGraphic) joystickGraphic->gameObject().SetActive(true);
  }
  if (jumpBtn == hit->collider && finger_jumpBtn == kNoFinger) {
    finger_jumpBtn = touch.fingerId;
    SetJump(true);
  }
  // Crouching toggles once on landing and needs no finger field, as holding and lifting mean
  // nothing to it.
  if (crouchBtn == hit->collider) Crouch();
}

void M_AgentControl::TouchHeld(const engine::Touch& touch) {
  if (touch.fingerId == finger_fireBtn) FireWeapon();
  if (touch.fingerId == finger_dPad) {
    // A finger that landed at (200, 150) and is now at (250, 130) is offset by (50, -20), which at
    // radius 100 moves by (0.5, 0, -0.2).
    const glm::vec2 offset = touch.position - dPadDown;
    MoveCharacter({PadDeflection(offset.x, radiusForDPad), 0, PadDeflection(offset.y, radiusForDPad)});
    PlaceKnob(touch.position);
  }
  if (touch.fingerId == finger_rotateControls) {
    const glm::vec2 screen(engine::Screen::Size());
    // Scaling the divisor by the screen makes the same share of the screen turn equally far. With
    // a divider of 3, 6 pixels at width 960 turn 6 / 3 = 2 degrees, and 12 pixels at width 1920
    // turn 12 / 6 = 2 degrees.
    CameraControls(LookStep(touch.deltaPosition.x, rotatePlayerDivider * screen.x / kReferenceWidth),
                   LookStep(touch.deltaPosition.y, rotatePlayerDivider * screen.y / kReferenceHeight));
  }
  if (touch.fingerId == finger_jumpBtn) SetJump(true);
}

void M_AgentControl::TouchEnded(const engine::Touch& touch) {
  if (touch.fingerId == finger_fireBtn) finger_fireBtn = kNoFinger;
  if (touch.fingerId == finger_dPad) {
    finger_dPad = kNoFinger;
    // In touch mode only the pad finger calls MoveCharacter, so without this zero the motor's
    // input would keep the last direction.
    MoveCharacter(glm::vec3(0.0f));
    dPadDown = glm::vec2(0.0f);
    if (joystickGraphic) joystickGraphic->gameObject().SetActive(false);
  }
  if (touch.fingerId == finger_rotateControls) {
    finger_rotateControls = kNoFinger;
    // Leaves the view where it is but sends the gun and camera a zero turn, so they do not keep
    // the last one.
    CameraControls(0, 0);
  }
  if (touch.fingerId == finger_jumpBtn) {
    finger_jumpBtn = kNoFinger;
    SetJump(false);
  }
}

void M_AgentControl::PlaceKnob(glm::vec2 pixel) {
  // A pixel alone has no depth, so kKnobDistance supplies it; the knob needs the camera as well as
  // the graphic.
  if (joystickGraphic && guiCam)
    joystickGraphic->SetPosition(guiCam->ScreenPointToWorldPoint({pixel.x, pixel.y, kKnobDistance}));
}

void M_AgentControl::SetJump(bool jump) {
  if (motor) motor->inputJump = jump;
}

void M_AgentControl::MoveCharacter(glm::vec3 movement) {
  const EasedMovement eased = EaseMovement(movement);
  // The motor wants a world direction and gets the movement turned by the body's rotation; the gun
  // and camera get it in the body's own frame.
  if (motor) motor->inputMoveDirection = transform().Rotation() * eased.movement;
  if (currentGun) {
    currentGun->InputVectorMove(eased.movement);
    currentGun->MovementSpeed(eased.speed);
  }
  if (camComp) {
    camComp->InputVectorMove(eased.movement);
    camComp->MovementSpeed(eased.speed);
  }
}

void M_AgentControl::CameraControls(float xRot, float yRot) {
  transform().Rotate(engine::kUp, xRot, true);
  // The sum itself is clamped, so pushing past a limit stores nothing up: 55 plus 10 stops at 60,
  // and a following -5 gives 55 at once.
  rotationY = glm::clamp(rotationY + yRot, minimumY, maximumY);
  if (camObj) camObj->SetLocalEulerAngles({-rotationY, 0, 0});
  // Ordered by axis, pitch in x and yaw in y. It carries the raw step, so the gun and camera still
  // see a pitch that the clamp has cut off.
  const glm::vec3 turn(yRot, xRot, 0);
  if (currentGun) currentGun->InputVectorRot(turn);
  if (camComp) camComp->InputVectorRot(turn);
  // The same negated pitch as the head's, taken after the clamp.
  if (motor) motor->ladder.camRot = -rotationY;
}

void M_AgentControl::FireWeapon() {
  if (currentGun) currentGun->FireWeapon();
  if (camComp) camComp->FireWeapon();
}

// Without a crouch control (or a controller to measure the room above) nothing changes.
void M_AgentControl::Crouch() {
  if (!crouchComp) return;
  if (!isCrouching) {
    crouchComp->ChangeVariables(kCrouchingHead, kCrouchingHeight);
    isCrouching = true;
    return;
  }
  if (!contr) return;
  // Standing up needs room: a sphere of the controller's radius is swept up from the player's
  // position by the controller's height, and a hit keeps the player crouched. Crouching down needs
  // no such test.
  if (engine::Physics::SphereCast(transform().Position(), contr->radius, engine::kUp, contr->height)) return;
  crouchComp->ChangeVariables(kStandingHead, kStandingHeight);
  isCrouching = false;
}

int32_t M_AgentControl::SwitchWeapon() {
  const int32_t next = currentGunNum + 1;
  // With 3 guns, number 2 leads to 3, which wraps to 0; a negative result also becomes 0. With no
  // guns the 0 is refused by the overload below and the number stays as it was.
  return SwitchWeapon(next >= 0 && next < static_cast<int32_t>(gunsList.size()) ? next : 0);
}

// A current number outside the list (no guns, or a tuned number too large) selects no gun.
int32_t M_AgentControl::SwitchWeapon(int32_t weaponNum) {
  // Signed, so that the comparisons with a negative weapon number hold.
  const auto count = static_cast<int32_t>(gunsList.size());
  if (weaponNum >= 0 && weaponNum < count) currentGunNum = weaponNum;
  currentGun = currentGunNum >= 0 && currentGunNum < count ? gunsList[currentGunNum] : nullptr;
  // Also reached when the number was refused or unchanged, so the current gun is then enabled
  // again.
  if (currentGun) currentGun->EnableWeapon();
  return currentGunNum;
}

void M_AgentControl::Interact(const std::string& interact) {
  if (currentGun) currentGun->StringEvent(interact);
  if (camComp) camComp->StringEvent(interact);
}

void M_AgentControl::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  // The gun and camera are told the direction the controller was moving in, not the surface it
  // met.
  if (currentGun) currentGun->Impact(hit.moveDirection);
  if (camComp) camComp->Impact(hit.moveDirection);
  LadderAndPush(motor.Get(), hit);
}

}  // namespace fpskit
