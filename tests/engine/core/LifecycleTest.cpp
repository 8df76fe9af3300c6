/*
 * Checks the order and timing of component callbacks, deferred destruction, message dispatch,
 * component lookups, Reset and time scaling. Probe components append their callbacks to one shared
 * list; a test steps the engine, then takes the list and compares it with the exact sequence
 * expected. Taking also empties the list, so a comparison covers only what happened since the
 * previous take. Most of the timing follows from frames of 1/60 s against physics steps of 0.02 s.
 */
#include <any>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {
using engine::Component;
using engine::GameObject;

// Kept outside the probes so that records of OnDisable and OnDestroy outlive the component that
// made them.
std::vector<std::string> calls;

// Records every callback it receives as "name:Hook".
class Probe : public Component {
 public:
  explicit Probe(std::string name = "probe") : name_(std::move(name)) {}
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    Record("Update");
    // The hook runs after the record, so whatever it triggers is listed behind this Update.
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  std::function<void(Probe&)> onUpdate;

 protected:
  void Record(const char* hook) { calls.push_back(name_ + ":" + hook); }

 private:
  std::string name_;
};

// Separate from Probe so that the other tests' expected lists stay free of physics steps.
class PhysicsProbe : public Probe {
 public:
  void FixedUpdate() override { Record("FixedUpdate"); }
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The list is global and would otherwise carry calls over from an earlier test.
    calls.clear();
  }
  // Returns the calls so far and leaves the list empty for the next phase.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInTheDocumentedOrder) {
  GameObject& object = GameObject::Create("o");
  object.AddComponent<PhysicsProbe>();
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(Take(), (Calls{"probe:Awake", "probe:OnEnable"}));

  Step();  // 1/60 s: no physics step is due yet
  EXPECT_EQ(Take(), (Calls{"probe:Start", "probe:Update", "probe:LateUpdate"}));
  // Game time is now 0.033 s, enough for one step of 0.02 s but not for two. The physics step
  // comes before Update.
  Step();  // 2/60 s: one physics step of 0.02 s
  EXPECT_EQ(Take(), (Calls{"probe:FixedUpdate", "probe:Update", "probe:LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingAndDeactivatingStopTheCallsUntilReenabled) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&parent.transform());
  Probe& probe = child.AddComponent<Probe>();
  Step();
  Take();

  probe.SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Calls{"probe:OnDisable"}));
  probe.SetEnabled(true);
  parent.SetActive(false);  // the child's component is no longer active in the hierarchy
  // No frame has run since the last take, so both hooks fire directly from SetEnabled and
  // SetActive.
  EXPECT_EQ(Take(), (Calls{"probe:OnEnable", "probe:OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  Step();
  // Start is missing because it already ran in the first frame; enabling again repeats only
  // OnEnable.
  EXPECT_EQ(Take(), (Calls{"probe:OnEnable", "probe:Update", "probe:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsOfInactiveObjectsWakeWhenFirstActivated) {
  GameObject& object = GameObject::Create("o");
  object.SetActive(false);
  object.AddComponent<Probe>();
  Step();
  // An inactive object holds back even Awake, not just the per-frame calls.
  EXPECT_TRUE(Take().empty());
  object.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"probe:Awake", "probe:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDuringAFrameTakesEffectAtItsEnd) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&parent.transform());
  Probe& first = parent.AddComponent<Probe>("parent");
  child.AddComponent<Probe>("child");
  engine::Ref<GameObject> parentRef = &parent, childRef = &child;
  Step();
  Take();

  // Destroy is called in the middle of the parent's Update, with the child's Update and both
  // LateUpdates still to come.
  first.onUpdate = [&](Probe&) { engine::Destroy(parent); };
  Step();
  // The frame finishes for both objects before teardown starts. The child is then torn down
  // completely before its parent, so a child's OnDestroy can still count on the parent's component
  // not having been destroyed.
  EXPECT_EQ(Take(), (Calls{"parent:Update", "child:Update", "parent:LateUpdate", "child:LateUpdate",
                           "child:OnDisable", "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
  EXPECT_FALSE(parentRef);
  // The reference tests as empty, yet still reports that its target was destroyed.
  EXPECT_TRUE(parentRef.IsDestroyed());
  EXPECT_FALSE(childRef);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
  GameObject& object = GameObject::Create("o");
  Probe& a = object.AddComponent<Probe>("a");
  object.AddComponent<Probe>("b");
  engine::Ref<Probe> ref = &a;
  Step();
  Take();
  // Called between frames, this still takes effect only at the end of the next one, so "a" gets
  // one more Update and LateUpdate.
  engine::Destroy(a);
  Step();
  EXPECT_EQ(Take(), (Calls{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref);
  // Only "b" is left on the object.
  EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& object = GameObject::Create("o");
  Probe& a = object.AddComponent<Probe>("a");
  Step();
  a.onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    object.AddComponent<Probe>("late");
  };
  Take();
  Step();
  // The new component wakes inside a's Update, but gets no Start, Update or LateUpdate in the
  // frame that added it.
  EXPECT_EQ(Take(), (Calls{"a:Update", "late:Awake", "late:OnEnable", "a:LateUpdate"}));
  Step();
  // Start of the newcomer runs ahead of all Updates in the frame, even that of the older
  // component.
  EXPECT_EQ(Take(), (Calls{"late:Start", "a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"}));
}

class Listener : public Component {
 public:
  // Handlers are bound to message names per instance; the member function's parameter decides
  // which payload the handler accepts.
  Listener() {
    Receive("Ping", &Listener::Ping);
    Receive("TakeDamage", &Listener::TakeDamage);
  }
  void Ping() { ++pings; }
  void TakeDamage(float amount) { damage += amount; }
  int pings = 0;
  float damage = 0;
};

// Has no handlers and no callbacks. It serves as a component that messages pass over and as a
// sibling for the lookup and Reset tests.
class Silent : public Component {};

TEST_F(LifecycleTest, MessagesReachEveryHandlerAndNeedAReceiverOnlyWhenAsked) {
  GameObject& object = GameObject::Create("target");
  object.AddComponent<Silent>();
  Listener& a = object.AddComponent<Listener>();
  Listener& b = object.AddComponent<Listener>();
  b.SetEnabled(false);  // disabled components still receive messages
  engine::LogCapture log;

  object.SendMessage("Ping");
  object.SendMessage("TakeDamage", 2.5f);
  EXPECT_EQ(a.pings, 1);
  EXPECT_EQ(b.pings, 1);
  EXPECT_FLOAT_EQ(a.damage, 2.5f);

  object.SendMessage("Unknown");
  // An unhandled message is silent by default; only Receiver::Required turns it into an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  object.SendMessage("Unknown", {}, engine::Receiver::Required);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Unknown\" sent to target has no receiver"));
  // The name has a handler but the payload is not a float. That is logged as an error even though
  // no receiver was required, and the handler is not called, so the damage stays at 2.5.
  object.SendMessage("TakeDamage", std::string("lots"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wrong type"));
  EXPECT_FLOAT_EQ(a.damage, 2.5f);
}

class TwoKinds : public Component {
 public:
  // Both handlers stay registered under the one name; the second does not replace the first.
  TwoKinds() {
    Receive("Hit", &TwoKinds::HitBy);
    Receive("Hit", &TwoKinds::HitNamed);
  }
  void HitBy(float amount) { calls.push_back("float " + std::to_string(static_cast<int>(amount))); }
  void HitNamed(const std::string& who) { calls.push_back("string " + who); }
  // Hides the file-level list of the same name, so these handlers record per object.
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AMessageWithHandlersForSeveralPayloadTypesCallsTheOneThatMatches) {
  struct Case {
    std::any payload;
    std::vector<std::string> calls;
    int errors;
  };
  const Case cases[] = {
      {3.0f, {"float 3"}, 0},
      {std::string("lava"), {"string lava"}, 0},
      {7, {}, 1},  // no handler takes an int
  };
  // A new target and a new log capture per case keep one case's calls and errors out of the next.
  for (const Case& c : cases) {
    GameObject& object = GameObject::Create("target");
    TwoKinds& target = object.AddComponent<TwoKinds>();
    engine::LogCapture log;
    object.SendMessage("Hit", c.payload, engine::Receiver::Required);
    EXPECT_EQ(target.calls, c.calls);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
  }
}

TEST_F(LifecycleTest, LookupsFindComponentsOnTheObjectItsChildrenAndParents) {
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child");
  GameObject& grandchild = GameObject::Create("grandchild");
  child.transform().SetParent(&root.transform());
  grandchild.transform().SetParent(&child.transform());
  Listener& deep = grandchild.AddComponent<Listener>();
  Silent& top = root.AddComponent<Silent>();

  EXPECT_EQ(root.GetComponentInChildren<Listener>(), &deep);
  // The search climbs two levels, from the grandchild past the child to the root.
  EXPECT_EQ(grandchild.GetComponentInParent<Silent>(), &top);
  // GetComponent looks at the object itself only and does not see the grandchild's Listener.
  EXPECT_EQ(root.GetComponent<Listener>(), nullptr);
  EXPECT_EQ(Engine().FindObjectOfType<Listener>(), &deep);
  // Turning off the middle object makes the grandchild inactive too, which hides its Listener from
  // the default searches.
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Listener>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(root.GetComponentInChildren<Listener>(true), &deep);
  EXPECT_EQ(Engine().FindObjectOfType<Listener>(), nullptr);
  // A path lookup still works here although both objects on the path are inactive.
  EXPECT_EQ(root.transform().Find("child/grandchild"), &grandchild.transform());
}

// Like an authoring step: finds a sibling component, adding one when there is none.
class Resettable : public Probe {
 public:
  Resettable() : Probe("r") {}
  int count = 0;
  // Lets scene text set "count", which the case with a field value needs.
  static engine::FieldTable Fields() { return engine::FieldTable().Add("count", &Resettable::count); }
  void Reset() override {
    // The two branches record different text, so the expected lists show whether the sibling
    // already existed when Reset ran.
    if (GetComponent<Silent>()) {
      Record("Reset, found");
      return;
    }
    gameObject().AddComponent<Silent>();
    Record("Reset, added");
  }
};

// Reset runs when a component arrives without field values, before its Awake, and never on copies.
TEST_F(LifecycleTest, ResetRunsBeforeAwakeOnlyForComponentsAddedWithoutValues) {
  // The JSON below refers to these types by name, so they must be registered before anything is
  // loaded.
  engine::ComponentTypes::Register<Resettable>("Resettable");
  engine::ComponentTypes::Register<Silent>("Silent");
  WriteAsset("prefabs/Button.json", R"({"name": "Button", "components": [{"type": "Resettable"}]})");
  // Writes a scene with one object "o" holding the given component list, then loads it. A failed
  // ASSERT_TRUE leaves only this lambda, not the test around it.
  const auto loadScene = [&](const char* components) {
    WriteAsset("scenes/First.json", std::string(R"({"objects": [{"name": "o", "components": )") + components + "}]}");
    ASSERT_TRUE(Engine().LoadSceneNow("First"));
  };
  struct Case {
    const char* what;
    // Stored as a function so that the action runs inside the loop, after the previous case has
    // been cleared away.
    std::function<void()> act;
    Calls expected;
  };
  const Case cases[] = {
      {"added at run time",
       [] { GameObject::Create("o").AddComponent<Resettable>(); },
       {"r:Reset, added", "r:Awake", "r:OnEnable"}},
      {"added at run time to an inactive object",
       [] {
         GameObject& o = GameObject::Create("o");
         o.SetActive(false);
         o.AddComponent<Resettable>();
         // A marker in the same list separates what happened before activation from what came
         // after: Reset does not wait for the object to be active, Awake does.
         calls.push_back("activate");
         o.SetActive(true);
       },
       {"r:Reset, added", "activate", "r:Awake", "r:OnEnable"}},
      {"a scene entry with only its type, the sibling listed after it",
       [&] { loadScene(R"([{"type": "Resettable"}, {"type": "Silent"}])"); },
       {"r:Reset, found", "r:Awake", "r:OnEnable"}},
      {"a scene entry with only its type and enabled flag",
       [&] { loadScene(R"([{"type": "Resettable", "enabled": false}])"); },
       {"r:Reset, added", "r:Awake"}},
      {"a scene entry with a field value",
       [&] { loadScene(R"([{"type": "Resettable", "count": 2}])"); },
       {"r:Awake", "r:OnEnable"}},
      {"a scene text read straight into the active scene",
       [&] {
         engine::LoadSceneText(R"({"objects": [{"components": [{"type": "Resettable"}]}]})", "text.json",
                               Engine().ActiveScene());
       },
       {"r:Reset, added", "r:Awake", "r:OnEnable"}},
      {"a copy",
       [] {
         GameObject& o = GameObject::Create("o");
         o.AddComponent<Resettable>();
         calls.push_back("copy");
         engine::Instantiate(o);
       },
       {"r:Reset, added", "r:Awake", "r:OnEnable", "copy", "r:Awake", "r:OnEnable"}},
      {"a prefab: its template once, its copies never",
       [] {
         // Loading the prefab resets its template but does not wake it. The two copies below wake
         // without a Reset of their own.
         auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/Button.json");
         calls.push_back("copy");
         engine::Instantiate(*prefab);
         engine::Instantiate(*prefab);
       },
       {"r:Reset, added", "copy", "r:Awake", "r:OnEnable", "r:Awake", "r:OnEnable"}},
  };
  for (const Case& c : cases) {
    // Switching scenes first gets rid of the previous case's objects; the following Take drops any
    // calls made by their teardown.
    ASSERT_TRUE(Engine().LoadSceneNow("Second"));
    Take();
    c.act();
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  loadScene(R"([{"type": "Resettable"}])");
  // Exactly one Silent: the one Reset added during loading is neither lost nor doubled.
  EXPECT_EQ(Engine().ActiveScene().Find("o")->GetComponents<Silent>().size(), 1u) << "the added sibling stays";
}

TEST_F(LifecycleTest, TimeScaleSlowsGameTimeAndPhysicsButNotFrames) {
  // With this scale, 60 frames of 1/60 s add up to only 0.0001 s of game time, far below one
  // physics step of 0.02 s.
  engine::Time::SetScale(0.0001f);
  Step(60);
  EXPECT_NEAR(engine::Time::Now(), 0.0001f, 1e-6f);
  EXPECT_NEAR(engine::Time::Delta(), 0.0001f / 60.0f, 1e-9f);
  // The unscaled delta ignores the scale and stays at the real frame length.
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDelta(), 1.0f / 60.0f);
  EXPECT_EQ(engine::Time::FrameCount(), 60);
  EXPECT_EQ(engine::Time::PhysicsStepCount(), 0);
  engine::Time::SetScale(1);
  Step(60);
  EXPECT_NEAR(engine::Time::Now(), 1.0001f, 1e-4f);
  // Game time has reached 1.0001 s, which holds 50 whole steps of 0.02 s.
  EXPECT_EQ(engine::Time::PhysicsStepCount(), 50);
}

}  // namespace
