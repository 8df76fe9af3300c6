/*
 * Tests a dispatcher that turns touches into button callbacks. Registered records sit in a static
 * list, and their distinct cameras in a second one. When a finger lands, a ray from each listed
 * camera looks for colliders, and a free record that is hit gets its down handler and keeps the
 * finger's id; later frames send it holds, then one up. Most tests feed a touch as a world point
 * through Touch, run Frame and compare the log it returns; the last one builds the same setup from
 * a scene file.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/FPS_Input.h"
#include "support/EngineFixture.h"

namespace {
using engine::Camera;
using engine::GameObject;
using engine::TouchPhase;
using fpskit::FPS_Input;
using Button = FPS_Input::Button;
using Log = std::vector<std::string>;

// A camera at the origin looking along +z with unit boxes in front of it, each carrying a button
// record whose handlers write "name down|hold|up finger" into the log (an up adds whether the
// record was already free when its handler ran).
class FPS_InputTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The engine owns the module; input_ only borrows it, for feeding touches.
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    camera_ = &AddCamera({0, 0, 0});
    dispatcher_ = &GameObject::Create("Dispatcher").AddComponent<FPS_Input>();
  }
  void TearDown() override {
    records_.clear();  // records unregister while their cameras still live
    EngineFixture::TearDown();
  }

  static Camera& AddCamera(glm::vec3 position) {
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetLocalPosition(position);
    return object.AddComponent<Camera>();
  }
  static engine::BoxCollider& AddBox(const std::string& name, glm::vec3 position) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetLocalPosition(position);
    return object.AddComponent<engine::BoxCollider>();
  }
  // A record with logging handlers, not yet registered.
  Button& Record(const std::string& name, engine::Collider* collider, Camera* camera) {
    Button& record = records_.emplace_back();
    record.buttonName = name;
    record.collider = collider;
    record.guiCam = camera;
    record.OnTouchDown = [this, name](const engine::Touch& t) { log_.push_back(name + " down " + Id(t)); };
    record.OnTouchHold = [this, name](const engine::Touch& t) { log_.push_back(name + " hold " + Id(t)); };
    // Takes the record by reference to read its fingerId at the moment of the call. The tests
    // expect "free": the finger is released before the up handler runs, so a handler already sees
    // its button as unheld.
    record.OnTouchUp = [this, name, &record](const engine::Touch& t) {
      log_.push_back(name + " up " + Id(t) + (record.fingerId == FPS_Input::kNoFinger ? " free" : " held"));
    };
    return record;
  }
  // A registered record on a new box at `position`.
  Button& AddButton(const std::string& name, glm::vec3 position, Camera* camera) {
    Button& record = Record(name, &AddBox(name, position), camera);
    FPS_Input::AddButton(record);
    return record;
  }
  static std::string Id(const engine::Touch& t) { return std::to_string(t.fingerId); }
  static void ThrowAfter(FPS_Input::TouchHandler& handler) {
    // The old handler is copied into the closure before being replaced. It runs first and the
    // throw follows, so the log still shows that the record was reached.
    handler = [inner = handler](const engine::Touch& t) {
      inner(t);
      throw std::runtime_error("broken button");
    };
  }

  // Goes through the first camera even for buttons that belong to another one; only the pixel is
  // passed on, the depth is dropped.
  glm::vec2 Pixel(glm::vec3 world) const { return glm::vec2(camera_->WorldToScreenPoint(world)); }
  void Touch(int finger, TouchPhase phase, glm::vec3 at) { input_->TouchEvent(finger, phase, Pixel(at)); }
  // Runs a frame; what the handlers logged in it.
  Log Frame() {
    // Cleared before the step, so that entries of earlier frames never mix into the result.
    log_.clear();
    Step();
    return log_;
  }

  // Unit boxes here span x from -2.5 to -1.5 and from 1.5 to 2.5, so the ray through kBetween, at
  // x = 0, passes between them.
  static constexpr glm::vec3 kLeft{-2, 0, 10}, kRight{2, 0, 10}, kBetween{0, 0, 10};
  static constexpr glm::vec3 kAside{100, 0, 0};  // a second camera's place, out of the first one's sight
  engine::InputModule* input_ = nullptr;
  Camera* camera_ = nullptr;
  FPS_Input* dispatcher_ = nullptr;
  // A list because its elements never move: the dispatcher keeps pointers to registered records,
  // and each up handler holds a reference to its own. A growing vector would leave both dangling.
  std::list<Button> records_;
  Log log_;
};

// The finger stays bound to the button it landed on, wherever it moves, until it lifts.
TEST_F(FPS_InputTest, AFingerHoldsTheButtonItLandedOnUntilItLifts) {
  Button& left = AddButton("left", kLeft, camera_);
  AddButton("right", kRight, camera_);
  int finger = 3;
  // Both ways a touch can finish have to release the button. The second round lands finger 4 on
  // it, which also shows that a released button can be claimed again.
  for (const TouchPhase lift : {TouchPhase::Ended, TouchPhase::Canceled}) {
    const std::string id = std::to_string(finger);
    Touch(finger, TouchPhase::Began, kLeft);
    EXPECT_EQ(Frame(), Log{"left down " + id});
    EXPECT_EQ(left.fingerId, finger);
    EXPECT_EQ(Frame(), Log{"left hold " + id});  // resting
    Touch(finger, TouchPhase::Moved, kRight);
    EXPECT_EQ(Frame(), Log{"left hold " + id});
    Touch(finger, lift, kRight);
    EXPECT_EQ(Frame(), Log{"left up " + id + " free"});
    EXPECT_EQ(left.fingerId, FPS_Input::kNoFinger);
    EXPECT_EQ(Frame(), Log{});
    ++finger;
  }
}

TEST_F(FPS_InputTest, ATouchBeginningOutsideEveryButtonClaimsNothing) {
  const Button& left = AddButton("left", kLeft, camera_);
  AddButton("right", kRight, camera_);
  Touch(1, TouchPhase::Began, kBetween);
  EXPECT_EQ(Frame(), Log{});
  // Buttons are looked for only when a finger lands, so sliding onto one later claims nothing and
  // the lift goes unheard as well.
  Touch(1, TouchPhase::Moved, kLeft);
  EXPECT_EQ(Frame(), Log{});
  Touch(1, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(left.fingerId, FPS_Input::kNoFinger);
}

TEST_F(FPS_InputTest, ATriggerColliderMakesAButtonToo) {
  Button& left = AddButton("left", kLeft, camera_);
  left.collider->isTrigger = true;
  // A ray that passed over triggers would leave this log empty.
  Touch(1, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"left down 1"});
}

// A second finger on a held button is never bound, not even once the first has lifted.
TEST_F(FPS_InputTest, AFingerLandingOnAHeldButtonIsIgnoredForItsWholeLife) {
  AddButton("left", kLeft, camera_);
  Touch(1, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"left down 1"});
  Touch(2, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"left hold 1"});
  Touch(1, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), Log{"left up 1 free"});
  // A shift of 0.1 stays well inside the box, whose half width is 0.5. The finger is therefore
  // over a button that is free by now, and still must not get it.
  Touch(2, TouchPhase::Moved, kLeft + glm::vec3(0.1f, 0, 0));
  EXPECT_EQ(Frame(), Log{});
  Touch(2, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), Log{});
  // A new finger shows that the button itself is not blocked by the ignored one.
  Touch(4, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"left down 4"});
}

TEST_F(FPS_InputTest, AButtonSeenByTwoCamerasIsClaimedOnce) {
  Camera& twin = AddCamera({0, 0, 0});
  AddButton("left", kLeft, camera_);
  // This record is never touched; it is here to bring the twin into the camera list. Both cameras
  // then cast the same ray onto the left box, and the second hit finds the record already bound.
  AddButton("right", kRight, &twin);
  ASSERT_EQ(FPS_Input::cameraList.size(), 2u);
  Touch(1, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), Log{"left down 1"});
}

// One ray per camera: a finger binds every free record whose collider one of its rays hit, camera
// by camera, each in list order.
TEST_F(FPS_InputTest, OneFingerHoldsEveryFreeRecordItsRaysHit) {
  Camera& aside = AddCamera(kAside);
  Button& left = AddButton("left", kLeft, camera_);
  AddButton("far", kAside + kLeft, &aside);  // where the other camera sees the same pixel
  FPS_Input::AddButton(Record("second", left.collider.Get(), camera_));
  Touch(5, TouchPhase::Began, kLeft);
  // The list holds left, far, second. Downs go by camera: the first one binds left and second,
  // then the other binds far. Holds and ups walk the list itself, which puts far before second.
  EXPECT_EQ(Frame(), (Log{"left down 5", "second down 5", "far down 5"}));
  EXPECT_EQ(Frame(), (Log{"left hold 5", "far hold 5", "second hold 5"}));
  Touch(5, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), (Log{"left up 5 free", "far up 5 free", "second up 5 free"}));
}

// A handler that throws, or is missing, affects its own record only.
TEST_F(FPS_InputTest, AFailingHandlerStopsOnlyItsOwnRecord) {
  Button& downThrows = AddButton("downThrows", kLeft, camera_);
  engine::Collider* box = downThrows.collider.Get();
  ThrowAfter(downThrows.OnTouchDown);
  Button& holdThrows = Record("holdThrows", box, camera_);
  ThrowAfter(holdThrows.OnTouchHold);
  ThrowAfter(holdThrows.OnTouchUp);
  // Shares the box but has no handlers at all, so it must neither stop the records after it nor
  // become bound.
  Button& silent = records_.emplace_back();
  silent.collider = box;
  silent.guiCam = camera_;
  Button& plain = Record("plain", box, camera_);
  for (Button* record : {&holdThrows, &silent, &plain}) FPS_Input::AddButton(*record);

  Touch(1, TouchPhase::Began, kLeft);
  EXPECT_EQ(Frame(), (Log{"downThrows down 1", "holdThrows down 1", "plain down 1"}));
  // A down handler that throws or is missing leaves its record unbound, so neither of these two
  // gets holds or an up for this finger.
  EXPECT_EQ(downThrows.fingerId, FPS_Input::kNoFinger);
  EXPECT_EQ(silent.fingerId, FPS_Input::kNoFinger);
  // The throwing hold does not unbind its record: holdThrows still gets its up in the next frame.
  EXPECT_EQ(Frame(), (Log{"holdThrows hold 1", "plain hold 1"}));
  Touch(1, TouchPhase::Ended, kLeft);
  EXPECT_EQ(Frame(), (Log{"holdThrows up 1 free", "plain up 1 free"}));
  // Freed although its up handler threw, because the release comes before the call. Otherwise the
  // button would stay taken by a finger that is gone.
  EXPECT_EQ(holdThrows.fingerId, FPS_Input::kNoFinger);
}

// A record whose camera or collider has been destroyed is never hit; the touches after it still are.
TEST_F(FPS_InputTest, AMissingCameraOrColliderClaimsNothing) {
  Camera& doomed = AddCamera(kAside);
  AddButton("noCamera", kAside + kLeft, &doomed);  // seen by no other camera
  Button& noCollider = AddButton("noCollider", kRight, camera_);
  AddButton("intact", kBetween, camera_);
  engine::Destroy(doomed.gameObject());
  engine::Destroy(noCollider.collider->gameObject());
  // A frame runs between destroying and touching, so the touches meet records that are still
  // listed but whose camera or collider is already gone.
  Step();
  // The pixel at which the destroyed camera would have seen the noCamera box.
  Touch(1, TouchPhase::Began, kLeft);
  Touch(2, TouchPhase::Began, kRight);
  Touch(3, TouchPhase::Began, kBetween);
  EXPECT_EQ(Frame(), Log{"intact down 3"});
}

TEST_F(FPS_InputTest, TheCameraListKeepsTheDistinctCamerasOfTheRegisteredButtons) {
  Camera& other = AddCamera({0, 0, 0});
  Button& a = Record("a", nullptr, camera_);
  Button& b = Record("b", nullptr, camera_);
  Button& c = Record("c", nullptr, &other);
  Button& none = Record("none", nullptr, nullptr);
  using Cameras = std::vector<Camera*>;
  // The steps build on each other, so their order matters. After four adds the list is a, b, c,
  // none; camera_ stays while b uses it and goes with b. Adding c again lists it a second time,
  // giving c, none, c, and its camera leaves only with the second removal.
  const struct {
    const char* step;
    void (*apply)(Button&);
    Button* record;
    Cameras cameras;
    size_t buttons;
  } steps[] = {
      {"add a", FPS_Input::AddButton, &a, {camera_}, 1},
      {"add b, same camera", FPS_Input::AddButton, &b, {camera_}, 2},
      {"add c", FPS_Input::AddButton, &c, {camera_, &other}, 3},
      {"add one without a camera", FPS_Input::AddButton, &none, {camera_, &other}, 4},
      {"remove a, b still shows through it", FPS_Input::RemoveButton, &a, {camera_, &other}, 3},
      {"remove a again", FPS_Input::RemoveButton, &a, {camera_, &other}, 3},
      {"remove b, the last of its camera", FPS_Input::RemoveButton, &b, {&other}, 2},
      {"add c twice", FPS_Input::AddButton, &c, {&other}, 3},
      {"remove one listing of c", FPS_Input::RemoveButton, &c, {&other}, 2},
      {"remove the other", FPS_Input::RemoveButton, &c, {}, 1},
      {"add a back", FPS_Input::AddButton, &a, {camera_}, 2},
  };
  for (const auto& s : steps) {
    s.apply(*s.record);
    Cameras cameras;
    for (const auto& camera : FPS_Input::cameraList) cameras.push_back(camera.Get());
    EXPECT_EQ(cameras, s.cameras) << s.step;
    EXPECT_EQ(FPS_Input::buttonList.size(), s.buttons) << s.step;
  }
  // One surviving listing of each: none stayed throughout, and a was appended again at the end.
  EXPECT_EQ(FPS_Input::buttonList, (std::vector<Button*>{&none, &a}));
  records_.remove_if([&](const Button& r) { return &r == &a; });
  EXPECT_EQ(FPS_Input::buttonList, std::vector<Button*>{&none}) << "a record that dies unregisters";
  // The record that remains has no camera, so nothing keeps an entry in this list.
  EXPECT_TRUE(FPS_Input::cameraList.empty());
}

TEST_F(FPS_InputTest, DestroyingTheDispatcherEmptiesBothLists) {
  Button& left = AddButton("left", kLeft, camera_);
  left.Init();
  engine::Destroy(dispatcher_->gameObject());
  Step();
  EXPECT_TRUE(FPS_Input::buttonList.empty());
  EXPECT_TRUE(FPS_Input::cameraList.empty());
}

// A button component as the kit's buttons are: its record comes from the scene file, it installs
// its handlers at creation and registers while it is enabled.
class SceneButton : public engine::Component {
 public:
  // Held by value, so the address given to the dispatcher is valid for as long as the component
  // lives.
  Button btnInfo;
  int downs = 0;
  static engine::FieldTable Fields() { return engine::FieldTable().Add("btnInfo", &SceneButton::btnInfo); }
  void Awake() override {
    // Installed at creation, since the scene file can supply the record's data but not its
    // handlers. The closure captures this, which is fine as the record dies with its component.
    btnInfo.OnTouchDown = [this](const engine::Touch&) { ++downs; };
  }
  void OnEnable() override { FPS_Input::AddButton(btnInfo); }
  void OnDisable() override { FPS_Input::RemoveButton(btnInfo); }
};

// Starts without a camera, dispatcher or input module: the scene brings the first two, and the
// test adds the module.
class FPS_InputSceneTest : public testing_support::EngineFixture {};

TEST_F(FPS_InputSceneTest, AButtonOfASceneFileIsTouchedAndLeavesWithItsScene) {
  // The scene file names its components by type, so these types have to be registered before it is
  // loaded.
  engine::RegisterGfxComponents();
  engine::RegisterPhysicsComponents();
  fpskit::RegisterFpsKitComponents();
  engine::ComponentTypes::Register<SceneButton>("SceneButton");
  auto& input = *Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
  // The record's collider and guiCam fields refer to objects by name, Jump and GuiCam. The touch
  // below can reach the button only if both were resolved to the components on those objects.
  WriteAsset("scenes/First.json", R"({"objects": [
    {"name": "GuiCam", "components": [{"type": "Camera"}]},
    {"name": "Dispatcher", "components": [{"type": "FPS_Input"}]},
    {"name": "Jump", "position": [0, 0, 10], "components": [{"type": "BoxCollider"},
      {"type": "SceneButton", "btnInfo": {"collider": "Jump", "guiCam": "GuiCam", "buttonName": "Jump"}}]}
  ]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  const auto* button = Engine().FindObjectOfType<SceneButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->btnInfo.buttonName, "Jump");
  const Camera* camera = Engine().FindObjectOfType<Camera>();
  input.TouchEvent(1, TouchPhase::Began, glm::vec2(camera->WorldToScreenPoint({0, 0, 10})));
  Step();
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->btnInfo.fingerId, 1);

  // Loading another scene takes the first one's objects away, so button and camera must not be
  // used from here on; only the static lists are checked.
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  EXPECT_TRUE(FPS_Input::buttonList.empty());
  EXPECT_TRUE(FPS_Input::cameraList.empty());
}

}  // namespace
