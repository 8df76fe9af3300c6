/*
 * Drives an agent with key, mouse and touch events and compares the exact sequence of calls its
 * buttons receive, then checks the agent's own events, copying and scene loading. An input event
 * goes into the input module, a frame step raises the agent's update event, the driver subscribed
 * there calls one dispatch, and the probe buttons append to a log the fixture owns. The expected
 * logs therefore pin the order of calls as well as their content. Buttons have to be added before
 * Drive, which fills the agent's list once, and input has to be sent before the Frame call that
 * should see it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsRegistration.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/buttons/M_GenericButton.h"
#include "fpskit/core/M_GenericAgent.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using engine::Key;
using engine::TouchPhase;
using fpskit::M_GenericAgent;
using fpskit::M_GenericButton;
using Log = std::vector<std::string>;

// A button that writes every call it gets into a shared log as "name:Call(argument)".
class ProbeButton : public M_GenericButton {
 public:
  // Has to be set before the first dispatch, because Write dereferences it without a check;
  // AddButton does so.
  Log* log = nullptr;
  bool throwOnKeyboardDown = false;

  void OnTouchDown(const engine::Touch& t) override { Write("TouchDown", Id(t)); }
  void OnTouchHold(const engine::Touch& t) override { Write("TouchHold", Id(t)); }
  void OnTouchUp(const engine::Touch& t) override {
    // Records whether the button is still bound to the lifting finger during the call, so a
    // release that came before OnTouchUp would show as "free".
    Write("TouchUp", Id(t) + (btnInfo.fingerId == t.fingerId ? " held" : " free"));
  }
  void DownInformation(const engine::Touch& t) override { Write("DownInfo", Id(t)); }
  void HoldInformation(const engine::Touch& t) override { Write("HoldInfo", Id(t)); }
  void UpInformation(const engine::Touch& t) override { Write("UpInfo", Id(t)); }
  void OnKeyboardDown() override {
    // Logged before the throw, so the failing call still appears in the expected sequence.
    Write("KeyDown");
    if (throwOnKeyboardDown) throw std::runtime_error("broken button");
  }
  void OnKeyboardHold() override { Write("KeyHold"); }
  void OnKeyboardUp() override { Write("KeyUp"); }
  void KeyboardDownInfo(const std::string& name) override { Write("DownKeyInfo", name); }
  void KeyboardHoldInfo(const std::string& name) override { Write("HoldKeyInfo", name); }
  void KeyboardUpInfo(const std::string& name) override { Write("UpKeyInfo", name); }
  void MouseMoveInfo(const glm::vec3& m) override {
    Write("Move", Number(m.x) + "," + Number(m.y) + "," + Number(m.z));
  }
  void MouseClickDown(int click) override { Write("ClickDown", std::to_string(click)); }
  void MouseClickHold(int click) override { Write("ClickHold", std::to_string(click)); }
  void MouseClickUp(int click) override { Write("ClickUp", std::to_string(click)); }

 private:
  void Write(const std::string& call, const std::string& argument = "") {
    log->push_back(gameObject().Name() + ":" + call + "(" + argument + ")");
  }
  static std::string Id(const engine::Touch& t) { return std::to_string(t.fingerId); }
  // Scaling before the cast keeps one decimal and avoids float formatting in the log: 2.5 becomes
  // "25" and -1.0 becomes "-10". Further decimals are cut off, not rounded.
  static std::string Number(float v) { return std::to_string(static_cast<int>(v * 10)); }  // tenths
};

// Calls the agent's keyboard or touch dispatch from its per-frame event, as a platform layer does.
struct Driver {
  M_GenericAgent* agent;
  void Keyboard() { agent->KeyboardInput(); }
  void Fingers() { agent->FingerInput(); }
};

// An agent at the origin with probe buttons as its children (unit boxes in front of a camera that
// looks along +z).
class M_GenericAgentTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents();  // scene files and copies
    fpskit::RegisterFpsKitComponents();
    // The engine takes ownership of the module; the fixture keeps only a plain pointer for sending
    // events.
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    camera_ = &GameObject::Create("Camera").AddComponent<engine::Camera>();
    root_ = &GameObject::Create("Agent");
    agent_ = &root_->AddComponent<M_GenericAgent>();
    agent_->btnSetup.guiCam = camera_;
    driver_.agent = agent_;
  }

  // Without a parent the button goes directly below the agent. The agent stands at the origin, so
  // for such a button the local position is also its world position, and the same constant can
  // place the button and aim a touch at it.
  ProbeButton& AddButton(const std::string& name, const std::string& buttonName = "", glm::vec3 at = {0, 0, 10},
                         GameObject* parent = nullptr) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&(parent ? *parent : *root_).transform(), false);
    object.transform().SetLocalPosition(at);
    auto& button = object.AddComponent<ProbeButton>();
    button.log = &log_;
    button.btnInfo.buttonName = buttonName;
    return button;
  }
  // Lists the buttons and calls the keyboard or the touch dispatch every frame.
  M_GenericAgent& Drive(bool keyboard) {
    // The list is a snapshot, so a button added after this call would get nothing from the
    // dispatch.
    agent_->SetButtonSetupVariables();
    if (keyboard)
      agent_->OnAgentUpdate.Add<&Driver::Keyboard>(driver_);
    else
      agent_->OnAgentUpdate.Add<&Driver::Fingers>(driver_);
    return *agent_;
  }

  // Clears the log first, so the result holds the calls of this one frame and nothing from earlier
  // steps or direct calls.
  Log Frame() {
    log_.clear();
    Step();
    return log_;
  }
  // Takes a world point and projects it through the fixture's camera, so tests can aim at a button
  // by its position. The depth is dropped, as a touch has only screen coordinates.
  void Touch(int finger, TouchPhase phase, glm::vec3 at) {
    input_->TouchEvent(finger, phase, glm::vec2(camera_->WorldToScreenPoint(at)));
  }

  // Unit boxes at kLeft and kRight cover x from -2.5 to -1.5 and from 1.5 to 2.5, so a touch at
  // kBetween, x = 0, falls in the gap and hits neither.
  static constexpr glm::vec3 kLeft{-2, 0, 10}, kRight{2, 0, 10}, kBetween{0, 0, 10};
  engine::InputModule* input_ = nullptr;
  engine::Camera* camera_ = nullptr;
  GameObject* root_ = nullptr;
  M_GenericAgent* agent_ = nullptr;
  Driver driver_{};
  Log log_;
};

TEST_F(M_GenericAgentTest, ButtonsBelowTheAgentAreListedOnceInHierarchyOrderWhileActive) {
  ProbeButton& a = AddButton("a");
  ProbeButton& b = AddButton("b");
  // Created after b but parented to a, so the expected order a, a1, b can only come from walking
  // the hierarchy depth first, not from the order of creation.
  ProbeButton& a1 = AddButton("a1", "", {}, &a.gameObject());
  ProbeButton& hidden = AddButton("hidden");
  hidden.gameObject().SetActive(false);
  M_GenericAgent& agent = *agent_;
  EXPECT_TRUE(agent.btnSetup.btnList.empty());
  const std::vector<engine::Ref<M_GenericButton>> expected{&a, &a1, &b};
  agent.SetButtonSetupVariables();
  EXPECT_EQ(agent.btnSetup.btnList, expected);
  // A second call has to rebuild the list; appending to it would give six entries instead of
  // three.
  agent.SetButtonSetupVariables();
  EXPECT_EQ(agent.btnSetup.btnList, expected);
  // Activation alone isn't expected to change the list; the button is picked up by the next fill,
  // and comes last as the agent's last child.
  hidden.gameObject().SetActive(true);
  agent.SetButtonSetupVariables();
  EXPECT_EQ(agent.btnSetup.btnList, (std::vector<engine::Ref<M_GenericButton>>{&a, &a1, &b, &hidden}));
}

// A key goes to its own button's key calls and to every button's information calls; mouse calls
// and the move reach every button, named or not.
TEST_F(M_GenericAgentTest, KeysReachTheirOwnButtonAndEveryButtonHearsOfThem) {
  AddButton("jump", "Jump");
  AddButton("crouch", "Crouch");
  AddButton("plain");
  Drive(true);
  const Log moves{"jump:Move(0,0,0)", "crouch:Move(0,0,0)", "plain:Move(0,0,0)"};
  // Inserts the extra calls just before the named button's Move entry, because a button's key step
  // runs before its mouse move in the same turn. The information calls raised by that key step go
  // to all buttons at once, so they also land inside this button's turn. The log is taken by
  // value, which leaves the base sequence reusable.
  auto with = [](Log log, const std::string& name, const Log& more) {
    auto at = std::find_if(log.begin(), log.end(), [&](const std::string& e) { return e.starts_with(name + ":Move"); });
    log.insert(at, more.begin(), more.end());
    return log;
  };
  // The frame in which a key goes down counts as held too, so both the down calls and the hold
  // calls are expected in it; the next frame brings only the hold calls.
  input_->KeyDown(Key::Space);
  EXPECT_EQ(Frame(),
            with(moves, "jump",
                 {"jump:KeyDown()", "jump:DownKeyInfo(Jump)", "crouch:DownKeyInfo(Jump)", "plain:DownKeyInfo(Jump)",
                  "jump:KeyHold()", "jump:HoldKeyInfo(Jump)", "crouch:HoldKeyInfo(Jump)", "plain:HoldKeyInfo(Jump)"}));
  EXPECT_EQ(Frame(),
            with(moves, "jump",
                 {"jump:KeyHold()", "jump:HoldKeyInfo(Jump)", "crouch:HoldKeyInfo(Jump)", "plain:HoldKeyInfo(Jump)"}));
  input_->KeyUp(Key::Space);
  input_->KeyDown(Key::C);
  // One key is released and another pressed within the same frame. The released key gets its up
  // calls and no hold, the new one gets down and hold, and each group sits in the turn of the
  // button it belongs to: Jump's before "jump:Move", Crouch's between "jump:Move" and
  // "crouch:Move".
  Log both =
      with(moves, "jump", {"jump:KeyUp()", "jump:UpKeyInfo(Jump)", "crouch:UpKeyInfo(Jump)", "plain:UpKeyInfo(Jump)"});
  both =
      with(both, "crouch",
           {"crouch:KeyDown()", "jump:DownKeyInfo(Crouch)", "crouch:DownKeyInfo(Crouch)", "plain:DownKeyInfo(Crouch)",
            "crouch:KeyHold()", "jump:HoldKeyInfo(Crouch)", "crouch:HoldKeyInfo(Crouch)", "plain:HoldKeyInfo(Crouch)"});
  EXPECT_EQ(Frame(), both);
}

TEST_F(M_GenericAgentTest, MouseButtonsAndTheMouseAxesReachEveryButton) {
  AddButton("named", "Jump");
  AddButton("plain");
  Drive(true);
  // Logged in tenths, so the axes 2.5 and -1.0 appear as 25 and -10, with 0 as the third
  // component. The second frame expects the same numbers without setting them again: an axis keeps
  // its value until it is changed.
  input_->SetAxis("Mouse X", 2.5f);
  input_->SetAxis("Mouse Y", -1.0f);
  input_->MouseButton(1, true);
  EXPECT_EQ(Frame(), (Log{"named:ClickDown(1)", "named:ClickHold(1)", "named:Move(25,-10,0)", "plain:ClickDown(1)",
                          "plain:ClickHold(1)", "plain:Move(25,-10,0)"}));
  // With a release and a press in one frame, a button hears the release of 1 before the press of
  // 2, and gets no hold for 1.
  input_->MouseButton(1, false);
  input_->MouseButton(2, true);
  EXPECT_EQ(Frame(), (Log{"named:ClickUp(1)", "named:ClickDown(2)", "named:ClickHold(2)", "named:Move(25,-10,0)",
                          "plain:ClickUp(1)", "plain:ClickDown(2)", "plain:ClickHold(2)", "plain:Move(25,-10,0)"}));
}

// A failing key call ends that button's key step only: its mouse calls and the other buttons go on.
TEST_F(M_GenericAgentTest, AFailingKeyCallEndsOnlyThatButtonsKeyStep) {
  AddButton("broken", "Jump").throwOnKeyboardDown = true;
  AddButton("other", "Jump");
  Drive(true);
  input_->KeyDown(Key::Space);
  // Both buttons carry the same name. The exception cuts off the rest of the first button's key
  // step, so its own information calls and its KeyHold are missing, while its Move still follows.
  // The second button's turn then runs in full, and its information calls reach the broken button
  // as well, which is why "broken:DownKeyInfo" appears after "other:KeyDown".
  EXPECT_EQ(Frame(), (Log{"broken:KeyDown()", "broken:Move(0,0,0)", "other:KeyDown()", "broken:DownKeyInfo(Jump)",
                          "other:DownKeyInfo(Jump)", "other:KeyHold()", "broken:HoldKeyInfo(Jump)",
                          "other:HoldKeyInfo(Jump)", "other:Move(0,0,0)"}));
}

TEST_F(M_GenericAgentTest, TheKeyboardOperationsTellEveryButton) {
  AddButton("a");
  AddButton("b");
  M_GenericAgent& agent = Drive(true);
  log_.clear();
  // Called directly and without a frame step, so the log holds only these calls. The name belongs
  // to neither button, which shows that the information calls don't depend on a match.
  agent.InputKeyboardDown("Fire1");
  agent.InputKeyboardHold("Fire1");
  agent.InputKeybaordUp("Fire1");
  EXPECT_EQ(log_, (Log{"a:DownKeyInfo(Fire1)", "b:DownKeyInfo(Fire1)", "a:HoldKeyInfo(Fire1)", "b:HoldKeyInfo(Fire1)",
                       "a:UpKeyInfo(Fire1)", "b:UpKeyInfo(Fire1)"}));
}

TEST_F(M_GenericAgentTest, AButtonDestroyedSinceTheListWasFilledIsSkipped) {
  AddButton("kept");
  ProbeButton& gone = AddButton("gone");
  Drive(true);
  engine::Destroy(gone.gameObject());
  Step();
  // The entry of the destroyed button stays in the list and is passed over during dispatch, so the
  // size of the list is not the number of living buttons.
  EXPECT_EQ(agent_->btnSetup.btnList.size(), 2u);
  EXPECT_EQ(Frame(), Log{"kept:Move(0,0,0)"});
}

// The finger binds to the button it lands on until it lifts; every button sees every phase.
TEST_F(M_GenericAgentTest, AFingerHoldsTheButtonItLandedOnAndEveryButtonSeesIt) {
  ProbeButton& left = AddButton("left", "", kLeft);
  AddButton("right", "", kRight);
  Drive(false);
  // The id is neither 0 nor a list index, so mixing up the two would show. The second pass uses
  // finger 4 on the same button, which works only if the first lift released it.
  int finger = 3;
  for (const TouchPhase lift : {TouchPhase::Ended, TouchPhase::Canceled}) {
    SCOPED_TRACE(finger);
    const std::string id = std::to_string(finger);
    Touch(finger, TouchPhase::Began, kLeft);
    EXPECT_EQ(Frame(), (Log{"left:TouchDown(" + id + ")", "left:DownInfo(" + id + ")", "right:DownInfo(" + id + ")"}));
    EXPECT_EQ(left.btnInfo.fingerId, finger);
    const Log hold{"left:TouchHold(" + id + ")", "left:HoldInfo(" + id + ")", "right:HoldInfo(" + id + ")"};
    // No event is sent before this frame: a finger that rests still has to be reported as held.
    EXPECT_EQ(Frame(), hold);  // resting
    // The finger is now over the other button, yet the hold call stays with the one it landed on;
    // the right button gets only the information call.
    Touch(finger, TouchPhase::Moved, kRight);
    EXPECT_EQ(Frame(), hold);
    Touch(finger, lift, kRight);
    // "held" shows that the binding still exists during OnTouchUp; it is cleared by the end of the
    // dispatch, as the next check reads.
    EXPECT_EQ(Frame(), (Log{"left:TouchUp(" + id + " held)", "left:UpInfo(" + id + ")", "right:UpInfo(" + id + ")"}));
    EXPECT_EQ(left.btnInfo.fingerId, M_GenericButton::kNoFinger);
    // A lifted or canceled finger is gone by the following frame, so no further hold or up call
    // may appear.
    EXPECT_EQ(Frame(), Log{});
    ++finger;
  }
}

TEST_F(M_GenericAgentTest, ATouchOnNoButtonReachesOnlyTheInformationCalls) {
  const ProbeButton& left = AddButton("left", "", kLeft);
  AddButton("right", "", kRight);
  Drive(false);
  Touch(1, TouchPhase::Began, kBetween);
  EXPECT_EQ(Frame(), (Log{"left:DownInfo(1)", "right:DownInfo(1)"}));
  // Binding is decided at the landing only. Sliding onto a button later, or lifting over it, must
  // not produce touch calls or set its finger.
  Touch(1, TouchPhase::Moved, kLeft);
  EXPECT_EQ(Frame(), (Log{"left:HoldInfo(1)", "right:HoldInfo(1)"}));
  Touch(1, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), (Log{"left:UpInfo(1)", "right:UpInfo(1)"}));
  EXPECT_EQ(left.btnInfo.fingerId, M_GenericButton::kNoFinger);
}

// A button that a finger holds is taken over by the next finger that lands on it.
TEST_F(M_GenericAgentTest, ASecondFingerTakesOverAHeldButton) {
  ProbeButton& button = AddButton("button", "", kLeft);
  Drive(false);
  Touch(1, TouchPhase::Began, kLeft);
  Frame();
  Touch(2, TouchPhase::Began, kLeft);
  // Finger 1 is handled before finger 2 within the frame, so it still gets one TouchHold before
  // the second landing takes the button from it.
  EXPECT_EQ(Frame(), (Log{"button:TouchHold(1)", "button:HoldInfo(1)", "button:TouchDown(2)", "button:DownInfo(2)"}));
  EXPECT_EQ(button.btnInfo.fingerId, 2);
  // From here finger 1 gives information calls only, since the button's fingerId is 2.
  EXPECT_EQ(Frame(), (Log{"button:HoldInfo(1)", "button:TouchHold(2)", "button:HoldInfo(2)"}));
  Touch(1, TouchPhase::Ended, kLeft);
  // Lifting the finger that lost the button brings no TouchUp and must not clear the binding of
  // finger 2.
  EXPECT_EQ(Frame(), (Log{"button:UpInfo(1)", "button:TouchHold(2)", "button:HoldInfo(2)"}));
  EXPECT_EQ(button.btnInfo.fingerId, 2);
  Touch(2, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), (Log{"button:TouchUp(2 held)", "button:UpInfo(2)"}));
  EXPECT_EQ(button.btnInfo.fingerId, M_GenericButton::kNoFinger);
}

TEST_F(M_GenericAgentTest, WithoutACameraATouchLandsOnNoButton) {
  const ProbeButton& button = AddButton("button", "", kLeft);
  // Only the agent's reference is cleared; the Touch helper still projects through the fixture's
  // own camera. The information call arrives regardless, because it needs no hit test.
  Drive(false).btnSetup.guiCam = nullptr;
  Touch(1, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"button:DownInfo(1)"});
  EXPECT_EQ(button.btnInfo.fingerId, M_GenericButton::kNoFinger);
}

// Counts what the agent raises.
struct Listener {
  int updates = 0, steps = 0, hits = 0;
  // The two damage events fill separate lists, so a test can tell which one was raised, how often
  // and with what amount.
  std::vector<int> damage;
  std::vector<int> damageObj;
  void Update() { ++updates; }
  void Step() { ++steps; }
  void Hit(const engine::ControllerColliderHit&) { ++hits; }
  void Damage(int32_t amount) { damage.push_back(amount); }
  void DamageObj(const fpskit::O_DamageObj& d) { damageObj.push_back(d.damageInfo.damage); }
  void Listen(M_GenericAgent& agent) {
    agent.OnAgentUpdate.Add<&Listener::Update>(*this);
    agent.OnAgentFixedUpdate.Add<&Listener::Step>(*this);
    agent.OnEventControllerColliderHit.Add<&Listener::Hit>(*this);
    agent.OnTakeDamage.Add<&Listener::Damage>(*this);
    agent.OnTakeDamageObj.Add<&Listener::DamageObj>(*this);
  }
};

TEST_F(M_GenericAgentTest, FramesStepsAndControllerHitsAreRaised) {
  Listener listener;
  listener.Listen(*agent_);
  Step(60);  // one second: 60 frames, 50 physics steps
  EXPECT_EQ(listener.updates, 60);
  EXPECT_EQ(listener.steps, 50);
  auto& wall = GameObject::Create("Wall").AddComponent<engine::BoxCollider>();
  // The box is one unit deep, so its near face is at z = 2.5, inside the path of five units along
  // +z that the controller is told to move from the origin.
  wall.transform().SetPosition({0, 0, 3});
  root_->AddComponent<engine::CharacterController>().Move({0, 0, 5});
  EXPECT_EQ(listener.hits, 1);
}

// Bullets send "TakeDamage" with a damage description; a plain amount reaches the other overload.
TEST_F(M_GenericAgentTest, TheTakeDamageMessageIsRaisedByItsPayload) {
  Listener listener;
  listener.Listen(*agent_);
  fpskit::O_DamageObj shot;
  shot.damageInfo.damage = 25;
  root_->SendMessage("TakeDamage", shot, engine::Receiver::Required);
  root_->SendMessage("TakeDamage", int32_t{7}, engine::Receiver::Required);
  // Each list has to hold exactly one entry, so a message that raised both events would fail here.
  EXPECT_EQ(listener.damageObj, std::vector<int>{25});
  EXPECT_EQ(listener.damage, std::vector<int>{7});
}

// A subscriber of the original that goes away unsubscribes from the original only.
TEST_F(M_GenericAgentTest, ACopyOfAnAgentHasItsFieldsButNoSubscribers) {
  GameObject& button = GameObject::Create("Button");
  button.transform().SetParent(&root_->transform());
  // The kit's own button type is used because copies go through the component types registered in
  // SetUp, and ProbeButton is not registered there.
  button.AddComponent<M_GenericButton>();
  agent_->SetButtonSetupVariables();
  Listener listener;
  listener.Listen(*agent_);
  GameObject& copy = engine::Instantiate(*root_);
  const auto* copied = copy.GetComponent<M_GenericAgent>();
  ASSERT_NE(copied, nullptr);
  // Asserted, not expected, because the next check indexes the list.
  ASSERT_EQ(copied->btnSetup.btnList.size(), 1u);
  EXPECT_EQ(copied->btnSetup.btnList[0]->gameObject().transform().Parent(), &copy.transform())
      << "the list names the copy's own button";
  // The camera lies outside the copied hierarchy, so this reference stays as it was, while the
  // button reference above moves to the copy's own child.
  EXPECT_EQ(copied->btnSetup.guiCam, camera_);
  EXPECT_EQ(copied->info.agent, copied) << "rebuilt at the copy's creation";
  Step();
  // Both agents live through this step; a count of 2 would mean that the copy had taken over the
  // subscription.
  EXPECT_EQ(listener.updates, 1);
}

// A scene file's entries without fields get their reset hooks once all objects exist: the agent
// lists its buttons and each button finds its agent and gets a collider.
TEST_F(M_GenericAgentTest, ResetHooksOfASceneFileListTheButtonsAndFindTheAgent) {
  WriteAsset("scenes/First.json", R"({"objects": [
    {"name": "Player", "components": [{"type": "M_GenericAgent"}], "children": [
      {"name": "Pad", "components": [{"type": "M_GenericButton"}]},
      {"name": "Blank", "components": [{"type": "Btn_BlankSheet"}]}]}]})");
  // Starts capturing before the load, so that warnings logged while the scene is read count in the
  // check at the end.
  engine::LogCapture log;
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  GameObject& player = *Engine().ActiveScene().Find("Player");
  const auto& agent = *player.GetComponent<M_GenericAgent>();
  // Both children are expected, so the Btn_BlankSheet entry is listed as a generic button too.
  ASSERT_EQ(agent.btnSetup.btnList.size(), 2u);
  for (const auto& button : agent.btnSetup.btnList) {
    SCOPED_TRACE(button->gameObject().Name());
    EXPECT_EQ(button->btnInfo.agent, &agent);
    EXPECT_EQ(button->btnInfo.colBtn, button->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(button->btnInfo.isEnabled);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
