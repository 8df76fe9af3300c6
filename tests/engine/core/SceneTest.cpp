/*
 * Drives the engine through small JSON scenes, prefabs and build lists written by the tests, then
 * checks the objects that come out or the error that gets logged. The component and record types
 * declared first supply the field kinds that the JSON fills in, and their Fields tables tie JSON
 * keys to members. SceneTest registers the components by name, so the loader can build them from a
 * "type" string. Tests that expect a failure load a good scene first or search for leftovers
 * afterwards, because a failed load must change nothing. Further tests cover copying, reparenting,
 * instance ids and the Euler angle conventions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {
using engine::Component;
using engine::FieldTable;
using engine::GameObject;
using engine::Ref;

// Scene files give this by name, through the pairs passed to AddEnum. A name without a pair, such
// as "Fly", is a load error.
enum class Mode { Walk, Swim };

// Holds the plain field kinds. The error cases below quote its field names and ranges, so changing
// either here means changing those texts too.
class Tuned : public Component {
 public:
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0.0f};
  Mode mode = Mode::Walk;
  Ref<GameObject> target;
  std::vector<int> list;
  // Not in Fields, so a scene file cannot set it. It starts at -2 because the tests expect 0 and
  // 1, and a callback that never ran then shows up.
  int loadedScene = -2;

  static FieldTable Fields() {
    // The two numbers after a member are its inclusive-looking limits as the error text prints
    // them, "0 to 100" for speed. For a vector they apply to each element: an offset of [0, -2, 0]
    // is rejected for its -2.
    return FieldTable()
        .Add("speed", &Tuned::speed, 0, 100)
        .Add("count", &Tuned::count)
        .Add("flag", &Tuned::flag)
        .Add("label", &Tuned::label)
        .Add("offset", &Tuned::offset, -1, 1)
        .AddEnum("mode", &Tuned::mode, {{"Walk", Mode::Walk}, {"Swim", Mode::Swim}})
        .Add("target", &Tuned::target)
        .Add("list", &Tuned::list);
  }
  // Runs for components built with the scene and also for those on objects that outlive a scene
  // change, which is how the persistence test sees index 1.
  void OnSceneLoaded(int buildIndex) override { loadedScene = buildIndex; }
};

// Stands for a component that other components' records refer to (a wheel's collider).
class Hub : public Component {};

// A plain record, not a component: having its own Fields is what lets it sit inside other types.
// It is used both as a single value (Axle::spare) and as an array element (Rig::wheels), so both
// routes get tested.
struct Wheel {
  Ref<Hub> hub;
  Ref<engine::Transform> trans;
  float radius = 0.5f;
  static FieldTable Fields() {
    return FieldTable().Add("hub", &Wheel::hub).Add("trans", &Wheel::trans).Add("radius", &Wheel::radius, 0, 10);
  }
};

// Puts a record inside a record, so that references and error places have to work two levels down,
// as in "axle.spare.radius".
struct Axle {
  Ref<GameObject> body;
  Wheel spare;
  static FieldTable Fields() { return FieldTable().Add("body", &Axle::body).Add("spare", &Axle::spare); }
};

// Carries references in each position the tests need: directly, in nested records, in an array of
// records and in an array of references. Loading must resolve them and copying must redirect them.
class Rig : public Component {
 public:
  Ref<engine::Transform> mount;
  Axle axle;
  std::vector<Wheel> wheels;
  std::vector<Ref<Hub>> hubs;
  // Written in JSON as a list of layer names, each of which sets one bit.
  engine::LayerMask hits;
  // Written in JSON as pairs of key position and value, such as [[0, 1], [90, 0]].
  engine::KeyedCurve grip;

  static FieldTable Fields() {
    return FieldTable()
        .Add("mount", &Rig::mount)
        .Add("axle", &Rig::axle)
        .Add("wheels", &Rig::wheels)
        .Add("hubs", &Rig::hubs)
        .Add("hits", &Rig::hits)
        .Add("grip", &Rig::grip);
  }
};

class SceneTest : public testing_support::EngineFixture {
 protected:
  // The strings registered here are what "type" is matched against; without them the scenes below
  // would fail as unknown component types.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::ComponentTypes::Register<Tuned>("Tuned");
    engine::ComponentTypes::Register<Hub>("Hub");
    engine::ComponentTypes::Register<Rig>("Rig");
    // Ping and Pong name each other and Self names itself, which gives the cycle errors below.
    // HalfBuilt has a bad layer in its first child, so its load fails after the root has been
    // started.
    for (const char* prefab : {"prefabs/Self.json", "prefabs/Ping.json", "prefabs/Pong.json", "prefabs/HalfBuilt.json"})
      CopyFixture(std::string("engine/core/fixtures/") + prefab, prefab);
  }
};

TEST_F(SceneTest, SceneFileBuildsObjectsWithTransformsAndFieldValues) {
  // Replaces the scene called First, which the build list holds at index 0.
  WriteAsset("scenes/First.json", R"({
    "ambientLight": [0.5, 0.4, 0.3, 1],
    "objects": [
      {"name": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 3,
       "components": [{"type": "Tuned", "speed": 2.5, "count": 7, "flag": true, "label": "hi",
                       "offset": [1, 0, -1], "mode": "Swim", "target": "Player/Camera", "list": [4, 5]}],
       "children": [{"name": "Camera", "position": [0, 1, 0], "active": false}]}
    ]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  engine::Scene& scene = Engine().ActiveScene();
  EXPECT_EQ(scene.BuildIndex(), 0);
  EXPECT_FLOAT_EQ(scene.ambientLight.g, 0.4f);
  GameObject* player = scene.Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Layer(), 3);
  Tuned* t = player->GetComponent<Tuned>();
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->speed, 2.5f);
  EXPECT_EQ(t->count, 7);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->label, "hi");
  EXPECT_EQ(t->offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(t->mode, Mode::Swim);
  EXPECT_EQ(t->list, (std::vector<int>{4, 5}));
  // The path names a child of the very object that owns the component, so it can be resolved only
  // once the children exist. The child is inactive too, and the lookup must still find it.
  ASSERT_TRUE(t->target);
  EXPECT_EQ(t->target->Name(), "Camera");
  EXPECT_FALSE(t->target->ActiveSelf());
  // The child's world position follows the rotated parent.
  const glm::vec3 p = t->target->transform().Position();
  // The child's offset (0, 1, 0) lies along the yaw axis, so the parent's 90 degree turn leaves it
  // as it is: (1, 2, 3) + (0, 1, 0) = (1, 3, 3).
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  EXPECT_EQ(t->loadedScene, 0);
}

// One broken scene file and the text its error must contain.
struct BadFile {
  std::string text;
  std::string expected;  // part of the one error message
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// It prints the expected error and not the file, since one of the files is over five million
// characters long.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.expected; }

// A scene whose one object has `depth` levels of children below it.
std::string NestedObjects(int depth) {
  // A depth of 2 gives {"objects": [{"children": [{"children": [{}]}]}]}. Each level adds an
  // object and an array, so depth 40 nests 83 deep as JSON: below the limit of 100 for raw JSON,
  // but past the 32 levels allowed for objects. Depth 10000 runs into the raw limit.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Takes the registered types and prefab files from SceneTest and the broken file from GetParam.
class BadSceneFileTest : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFileTest, ReportsOneErrorNamingTheFileAndPlaceAndKeepsTheCurrentScene) {
  // A scene other than First has to be current, or a failed load could not be told from one that
  // replaced it.
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  GameObject& survivor = GameObject::Create("survivor");
  WriteAsset("scenes/First.json", GetParam().text);
  // Created after the good load, so that only messages from the failing one are counted.
  engine::LogCapture log;
  EXPECT_FALSE(Engine().LoadSceneNow("First"));
  // Stops the test here if the count is wrong, because the next line reads the first entry.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  const std::string& message = log.Entries()[0].message;
  EXPECT_NE(message.find("scenes/First.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  EXPECT_EQ(Engine().ActiveScene().Name(), "Second");
  // Comparing addresses shows that the scene was left alone and not rebuilt with an object of the
  // same name.
  EXPECT_EQ(Engine().ActiveScene().Find("survivor"), &survivor);
  // Several cases fail inside or after a Tuned component; none may stay behind where a search
  // finds it.
  EXPECT_EQ(Engine().FindObjectOfType<Tuned>(), nullptr);
}

// Places are JSON pointers down to the component's field, then dots and [n] inside it, as in
// "wheels[1].trans". Column 28 in the first case is the second comma. The numbers hit separate
// limits: 250 breaks the field's own range, 1e39 fits a double but not a float, and 1e400 does not
// fit a double, so the JSON parser itself refuses it. For integers, 9999999999 is too big for an
// int, while 1e40 does not count as an integer at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFileTest,
    ::testing::Values(
        BadFile{R"({"objects": [ {"name": "a",, } ]})", "malformed JSON at line 1, column 28"},
        BadFile{"{\"objects\": [\n{\"name\": 3}]}", "/objects/0/name: expected a string"},
        BadFile{R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type: unknown component type \"Nope\""},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "sped": 1}]}]})",
                "/objects/0/components/0/sped: no field of that name in Tuned"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "speed": "fast"}]}]})",
                "/objects/0/components/0/speed: expected a number"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "count": 1e40}]}]})",
                "/objects/0/components/0/count: expected an integer"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "count": 9999999999}]}]})",
                "count: integer out of range"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "mode": "Fly"}]}]})", "mode: unknown value \"Fly\""},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "target": "Nobody"}]}]})",
                "target: no object at path \"Nobody\""},
        BadFile{R"({"objects": [{"children": [{"children": [{"scale": [1, 2]}]}]}]})",
                "/objects/0/children/0/children/0/scale: expected an array of 3 numbers"},
        BadFile{R"({"objects": [{"prefab": "prefabs/Missing.json"}]})", "/objects/0/prefab: cannot load the prefab: "},
        BadFile{R"({"objects": [{"primitive": "Sphere"}]})", "/objects/0/primitive: unknown primitive \"Sphere\""},
        BadFile{R"({"objects": [{"primitive": 3}]})", "/objects/0/primitive: expected the name of a primitive"},
        BadFile{R"({"objects": [{"prefab": "prefabs/Ping.json", "primitive": "Cube"}]})",
                "/objects/0/primitive: an object with a prefab cannot be a primitive"},
        BadFile{R"({"things": []})", "/things: unknown key"}, BadFile{R"([1, 2])", "expected an object"},
        BadFile{R"({"objects": [{"layer": "Nowhere"}]})", "/objects/0/layer: unknown layer \"Nowhere\""},
        BadFile{R"({"objects": [{"layer": 1.5}]})", "/objects/0/layer: expected a layer number from 0 to 31"},
        BadFile{R"({"objects": [{"components": [{"type": "Rig", "axle": {"spare": {"radius": "big"}}}]}]})",
                "/objects/0/components/0/axle.spare.radius: expected a number"},
        BadFile{R"({"objects": [{"components": [{"type": "Rig", "axle": {"bdy": "x"}}]}]})",
                "/objects/0/components/0/axle.bdy: no field of that name"},
        BadFile{R"({"objects": [{"name": "Car", "components": [{"type": "Rig",
                   "wheels": [{"trans": "Car"}, {"trans": "Car/Gone"}]}]}]})",
                "/objects/0/components/0/wheels[1].trans: no object at path \"Car/Gone\""},
        BadFile{R"({"objects": [{"name": "Car", "components": [{"type": "Rig", "wheels": [{"hub": "Car"}]}]}]})",
                "/objects/0/components/0/wheels[0].hub: object \"Car\" has no component of the field's type"},
        BadFile{R"({"objects": [{"components": [{"type": "Rig", "hits": ["Default", "Nowhere"]}]}]})",
                "/objects/0/components/0/hits[1]: unknown layer \"Nowhere\""},
        BadFile{R"({"objects": [{"components": [{"type": "Rig", "grip": [[0, 1], [1, "x"]]}]}]})",
                "/objects/0/components/0/grip[1]: expected an array of 2 numbers"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "speed": 1e39}]}]})",
                "/objects/0/components/0/speed: number out of the range of the field's type"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "speed": 250}]}]})",
                "/objects/0/components/0/speed: 250 is outside the field's range of 0 to 100"},
        BadFile{R"({"objects": [{"components": [{"type": "Tuned", "offset": [0, -2, 0]}]}]})",
                "/objects/0/components/0/offset: -2 is outside the field's range of -1 to 1"},
        BadFile{R"({"objects": [{"position": [0, 1e39, 0]}]})",
                "/objects/0/position: element 1: number out of the range"},
        BadFile{R"({"ambientLight": [1, 1, 1e300, 1]})", "/ambientLight: element 2: number out of the range"},
        BadFile{R"({"objects": [{"name": "a"}, {"layer": 2, "rotation": [0, 1e400, 0]}]})",
                "/objects/1/rotation/1: unreadable JSON: [json.exception.out_of_range.406] number overflow"},
        BadFile{NestedObjects(40), "/children/0/children/0: objects nested deeper than 32 levels"},
        BadFile{NestedObjects(10000), ": arrays and objects nested deeper than 100 levels"},
        BadFile{std::string(5 << 20, ' ') + "{}", "larger than the limit of"},
        BadFile{R"({"objects": [{"prefab": "prefabs/Self.json"}]})",
                "prefab cycle: prefabs/Self.json -> prefabs/Self.json"},
        BadFile{R"({"objects": [{"name": "Start", "children": [{"prefab": "prefabs/Ping.json"}]}]})",
                "prefab cycle: prefabs/Ping.json -> prefabs/Pong.json -> prefabs/Ping.json"}));

TEST_F(SceneTest, MissingSceneFileKeepsTheCurrentScene) {
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  // Writing a file below scenes/Folder.json makes that path a directory, so opening it as a scene
  // must fail with its own message.
  WriteAsset("scenes/Folder.json/inside.json", "{}");
  // std::pair deduces const char* for both members, so the entries share one type although their
  // texts differ in length.
  for (const auto& [name, expected] : {std::pair{"Nowhere", "scenes/Nowhere.json: cannot open the file"},
                                       std::pair{"Folder", "scenes/Folder.json: cannot open: a folder"}}) {
    // A fresh capture each time keeps the first name's error from satisfying the check for the
    // second.
    engine::LogCapture log;
    EXPECT_FALSE(Engine().LoadSceneNow(name));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, expected)) << name;
    EXPECT_EQ(Engine().ActiveScene().Name(), "Second");
  }
}

TEST_F(SceneTest, PrefabsThatCannotLoadLeaveNothingBehind) {
  struct Case {
    const char* prefab;
    const char* expected;
  };
  // The cycle is listed from the prefab that was asked for: starting at Pong gives Pong, Ping,
  // Pong, whereas the scene case above enters at Ping.
  const Case cases[] = {
      {"prefabs/Pong.json", "prefab cycle: prefabs/Pong.json -> prefabs/Ping.json -> prefabs/Pong.json"},
      {"prefabs/Self.json", "/children/0/prefab: prefab cycle: prefabs/Self.json -> prefabs/Self.json"},
      {"prefabs/HalfBuilt.json", "/children/0/layer: expected a layer number"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Assets::Load<engine::Prefab>(c.prefab), nullptr) << c.prefab;
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.prefab;
    EXPECT_NE(log.Entries()[0].message.find(c.expected), std::string::npos) << log.Entries()[0].message;
    EXPECT_EQ(Engine().FindObjectOfType<Tuned>(), nullptr) << c.prefab << ": a half-built template woke";
    // The template scene is checked only after a frame has run, since destroyed objects go at the
    // end of a frame.
    Step();
    EXPECT_TRUE(Engine().TemplateScene().Objects().empty()) << c.prefab;
  }
}

TEST_F(SceneTest, BadBuildListsLeaveNoScenesAndSayWhere) {
  struct Case {
    const char* text;  // null: a folder in the file's place
    const char* expected;
  };
  // The place "/1" is the second entry of the list. The truncated text is nine characters long, so
  // its error is at column 10, just past the end.
  const Case cases[] = {
      {R"(["First", 3])", "scenes/build.json: /1: expected a scene name"},
      {R"(["First", "../Second"])", "scenes/build.json: /1: expected a scene name"},
      {R"({"First": 0})", "scenes/build.json: /: expected an array of scene names"},
      {R"(["First",)", "scenes/build.json: /1: malformed JSON at line 1, column 10"},
      {R"(["First", 1e400])", "scenes/build.json: /1: unreadable JSON"},
      {nullptr, "scenes/build.json: cannot open: a folder"},
  };
  for (const Case& c : cases) {
    // The path may hold a file from the fixture or the previous case, and the last case needs a
    // folder there. remove_all handles either and accepts a path that does not exist.
    std::filesystem::remove_all(engine::Assets::Path("scenes/build.json"));
    if (c.text)
      WriteAsset("scenes/build.json", c.text);
    else
      WriteAsset("scenes/build.json/inside.json", "[]");
    engine::LogCapture log;
    // The list is read when the engine starts, so the capture has to exist before the restart.
    RestartEngine();
    // One bad entry empties the whole list; the valid "First" before it is not kept.
    EXPECT_TRUE(Engine().BuildList().empty()) << c.expected;
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.expected;
    EXPECT_NE(log.Entries()[0].message.find(c.expected), std::string::npos) << log.Entries()[0].message;
  }
}

TEST_F(SceneTest, NamesOutsideTheSceneFolderAreRefused) {
  // These three files exist and hold valid scenes, so refusing their names must come from a check
  // of the name and not from a failed open.
  WriteAsset("Outside.json", R"({"objects": []})");
  WriteAsset("scenes/deeper/Inside.json", R"({"objects": []})");
  WriteAsset("scenes/.Hidden.json", R"({"objects": []})");
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  for (const char* name : {"../Outside", "deeper/Inside", "/etc/hostname", ".Hidden", "..\\Outside", ""}) {
    engine::LogCapture log;
    EXPECT_FALSE(Engine().LoadSceneNow(name)) << name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a scene name")) << name;
    EXPECT_EQ(Engine().ActiveScene().Name(), "Second");
  }
  // An ordinary name still loads after the refusals.
  EXPECT_TRUE(Engine().LoadSceneNow("First"));
}

TEST_F(SceneTest, LoadsByIndexAndByNameAtTheEndOfTheFrameKeepingPersistentObjects) {
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  GameObject& kept = GameObject::Create("kept");
  Tuned& keptTuned = kept.AddComponent<Tuned>();
  engine::DontDestroyOnLoad(kept);
  // A Ref can be tested after its object is gone, which a plain pointer could not.
  Ref<GameObject> dropped = &GameObject::Create("dropped");
  std::vector<std::string> loaded;
  // Added after the first load, so the list below starts with "Second".
  Engine().OnSceneLoaded([&](engine::Scene& s) { loaded.push_back(s.Name()); });

  // Only asks for the change. The current scene stays until the frame ends, as the checks on both
  // sides of Step show.
  Engine().LoadScene(1);
  EXPECT_EQ(Engine().ActiveScene().Name(), "First");
  Step();
  EXPECT_EQ(Engine().ActiveScene().Name(), "Second");
  EXPECT_FALSE(dropped);
  EXPECT_EQ(keptTuned.loadedScene, 1);

  Engine().LoadScene("First");
  Step();
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), 0);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second", "First"}));
  // The same component is still found two scene changes later, so it was kept and not recreated.
  EXPECT_EQ(Engine().FindObjectOfType<Tuned>(), &keptTuned);

  engine::LogCapture log;
  // A bad index is reported by the call itself, without waiting for a frame.
  Engine().LoadScene(7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No scene with build index 7"));
}

TEST_F(SceneTest, CopiesTakeChildrenComponentsAndFieldsWithInnerReferencesRedirected) {
  GameObject& original = GameObject::Create("original");
  GameObject& child = GameObject::Create("child");
  GameObject& outsider = GameObject::Create("outsider");
  child.transform().SetParent(&original.transform());
  // Set relative to the parent, so moving the parent to (5, 0, 0) on the next line carries the
  // child to (5, 2, 0).
  child.transform().SetLocalPosition({0, 2, 0});
  original.transform().SetPosition({5, 0, 0});
  Tuned& inner = original.AddComponent<Tuned>();
  inner.speed = 9;
  // This reference points inside the hierarchy to be copied and the one to the outsider points out
  // of it. The copy must redirect the first to its own child and leave the second as it is.
  inner.target = &child;
  Tuned& outer = child.AddComponent<Tuned>();
  outer.target = &outsider;
  // Checks that the enabled state, which is not among the fields in Fields, is copied as well.
  outer.SetEnabled(false);

  GameObject& copy = engine::Instantiate(original);
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.transform().Position(), glm::vec3(5, 0, 0));
  ASSERT_EQ(copy.transform().Children().size(), 1u);
  GameObject& copiedChild = copy.transform().Children()[0]->gameObject();
  EXPECT_EQ(copiedChild.transform().Position(), glm::vec3(5, 2, 0));
  Tuned* copiedInner = copy.GetComponent<Tuned>();
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_FLOAT_EQ(copiedInner->speed, 9);
  EXPECT_EQ(copiedInner->target.Get(), &copiedChild);
  Tuned* copiedOuter = copiedChild.GetComponent<Tuned>();
  EXPECT_EQ(copiedOuter->target.Get(), &outsider);
  EXPECT_FALSE(copiedOuter->IsEnabled());
}

// A car whose rig refers, inside its records and arrays, to its own wheels and to a garage outside it.
constexpr const char* kCarScene = R"({"objects": [
    {"name": "Garage", "components": [{"type": "Hub"}]},
    {"name": "Car", "layer": "Player", "components": [{"type": "Rig",
       "mount": "Car/Body",
       "axle": {"body": "Car/Body", "spare": {"hub": "Garage", "trans": "Garage", "radius": 0.75}},
       "wheels": [{"hub": "Car/WheelL", "trans": "Car/WheelL/Model"}, {"hub": "Car/WheelR", "trans": "Car/WheelR"}],
       "hubs": ["Car/WheelL", "Garage"],
       "hits": ["Default", "Player"],
       "grip": [[0, 1], [90, 0]]}],
     "children": [{"name": "Body", "layer": 4},
                  {"name": "WheelL", "components": [{"type": "Hub"}], "children": [{"name": "Model"}]},
                  {"name": "WheelR", "components": [{"type": "Hub"}]}]}]})";

TEST_F(SceneTest, RecordsAndArraysInSceneFilesResolveTheirReferences) {
  WriteAsset("scenes/First.json", kCarScene);
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  engine::Scene& scene = Engine().ActiveScene();
  GameObject& car = *scene.Find("Car");
  // The file gives this layer by name, "Player", which is number 8; Body gives its layer directly
  // as 4.
  EXPECT_EQ(car.Layer(), 8);
  EXPECT_EQ(scene.Find("Car/Body")->Layer(), 4);
  const Rig& rig = *car.GetComponent<Rig>();
  // The field's type decides what a path yields: "Car/Body" gives a transform here and the object
  // itself for axle.body, while hub fields take the Hub component found there.
  EXPECT_EQ(rig.mount.Get(), &scene.Find("Car/Body")->transform());
  EXPECT_EQ(rig.axle.body.Get(), scene.Find("Car/Body"));
  EXPECT_EQ(rig.axle.spare.hub.Get(), scene.Find("Garage")->GetComponent<Hub>());
  EXPECT_FLOAT_EQ(rig.axle.spare.radius, 0.75f);
  ASSERT_EQ(rig.wheels.size(), 2u);
  EXPECT_EQ(rig.wheels[0].hub.Get(), scene.Find("Car/WheelL")->GetComponent<Hub>());
  EXPECT_EQ(rig.wheels[0].trans.Get(), &scene.Find("Car/WheelL/Model")->transform());
  EXPECT_EQ(rig.wheels[1].trans.Get(), &scene.Find("Car/WheelR")->transform());
  // The second wheel leaves out its radius and keeps the default from Wheel.
  EXPECT_FLOAT_EQ(rig.wheels[1].radius, 0.5f);
  EXPECT_EQ(rig.hubs.size(), 2u);
  // Default is bit 0 and Player is bit 8, so the mask is 1 + 256 = 257.
  EXPECT_EQ(static_cast<uint32_t>(rig.hits), 1u | 1u << 8);
  // 45 is midway between the keys at 0 and 90, so the value is midway between 1 and 0.
  EXPECT_FLOAT_EQ(rig.grip.Evaluate(45), 0.5f);
}

// Copies (and so pools of prefab copies) must point at their own parts, not at the original's.
TEST_F(SceneTest, CopiesRedirectReferencesInsideRecordsAndArraysAndKeepOutsideOnes) {
  WriteAsset("scenes/First.json", kCarScene);
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  engine::Scene& scene = Engine().ActiveScene();
  GameObject& car = *scene.Find("Car");
  GameObject& copy = engine::Instantiate(car);
  // Looks up paths below the copy's own root, so they lack the "Car/" prefix, and a match proves
  // that a reference leads into the copy.
  const auto part = [&](const char* path) { return copy.transform().Find(path); };
  const Rig& rig = *copy.GetComponent<Rig>();
  EXPECT_EQ(rig.mount.Get(), part("Body"));
  EXPECT_EQ(rig.axle.body.Get(), &part("Body")->gameObject());
  ASSERT_EQ(rig.wheels.size(), 2u);
  EXPECT_EQ(rig.wheels[0].hub.Get(), part("WheelL")->gameObject().GetComponent<Hub>());
  EXPECT_EQ(rig.wheels[0].trans.Get(), part("WheelL/Model"));
  EXPECT_EQ(rig.wheels[1].hub.Get(), part("WheelR")->gameObject().GetComponent<Hub>());
  EXPECT_EQ(rig.wheels[1].trans.Get(), part("WheelR"));
  EXPECT_EQ(rig.hubs[0].Get(), part("WheelL")->gameObject().GetComponent<Hub>());
  Hub* garage = scene.Find("Garage")->GetComponent<Hub>();
  EXPECT_EQ(rig.hubs[1].Get(), garage) << "outside the copied hierarchy";
  EXPECT_EQ(rig.axle.spare.hub.Get(), garage);
  EXPECT_EQ(rig.axle.spare.trans.Get(), &garage->transform());
  // Redirecting must write to the copy only; this would catch a change to the source.
  EXPECT_EQ(car.GetComponent<Rig>()->wheels[0].trans.Get(), &scene.Find("Car/WheelL/Model")->transform())
      << "the original keeps its own";
  EXPECT_EQ(copy.Layer(), 8);
}

TEST_F(SceneTest, TransformReferencesEmptyWhenTheirObjectIsDestroyed) {
  GameObject& holder = GameObject::Create("holder");
  GameObject& target = GameObject::Create("target");
  Rig& rig = holder.AddComponent<Rig>();
  rig.mount = &target.transform();
  EXPECT_EQ(&rig.mount->gameObject(), &target);
  engine::Destroy(target);
  // Destruction takes effect during the frame, so the reference is checked after it.
  Step();
  EXPECT_FALSE(rig.mount);
  EXPECT_TRUE(rig.mount.IsDestroyed());
}

// A mark stuck to a wall turns against the wall's axes: reparenting must keep the length of each
// of its own axes, not divide by the wall's scale axis for axis.
TEST_F(SceneTest, ReparentingKeepsTheWorldSizeOfAChildTurnedAgainstAStretchedParent) {
  GameObject& wall = GameObject::Create("wall");
  // The turns of 30 and 120 degrees differ by 90, so the mark's x axis lies along the wall's z
  // axis, scaled by 36. Its local x scale must become 0.1 / 36. Dividing axis for axis would give
  // 0.1 / 0.5 = 0.2, which the wall would stretch to a world size of 7.2.
  wall.transform().SetLocalScale({0.5f, 5.0f, 36.0f});
  wall.transform().SetLocalEulerAngles({0, 30, 0});
  GameObject& mark = GameObject::Create("mark");
  mark.transform().SetLocalScale({0.1f, 0.2f, 0.01f});
  mark.transform().SetLocalEulerAngles({0, 120, 0});  // facing along the wall's thin axis
  mark.transform().SetPosition({1, 2, 3});
  const auto axisLengths = [](const engine::Transform& t) {
    // The columns are the images of the local axes in world space, so their lengths are the world
    // sizes along the mark's own axes.
    const glm::mat3 linear(t.LocalToWorld());
    return glm::vec3(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
  };
  // Attaches the mark to the wall and then detaches it again; both must keep size and place. The
  // cast gives both list entries one type, which the loop needs to deduce the list.
  for (engine::Transform* parent : {&wall.transform(), static_cast<engine::Transform*>(nullptr)}) {
    mark.transform().SetParent(parent);
    const glm::vec3 size = axisLengths(mark.transform());
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(size[axis], glm::vec3(0.1f, 0.2f, 0.01f)[axis], 1e-5f)
          << "axis " << axis << (parent ? " on the wall" : " at the root");
    EXPECT_NEAR(glm::distance(mark.transform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  }
}

TEST_F(SceneTest, InstanceIdsAreUniqueNonZeroAndNewOnCopies) {
  WriteAsset("scenes/First.json", kCarScene);
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  GameObject& car = *Engine().ActiveScene().Find("Car");
  const auto ids = [](const GameObject& root) {
    std::vector<int> found;
    // No object in the car has more than one component. A second one would list the ids of its
    // object and transform twice and fail the uniqueness check. Three components with three ids
    // each give 9, and the copy brings the total to 18.
    for (Component* c : root.GetComponentsInChildren<Component>(true)) {
      found.push_back(c->GetInstanceID());
      found.push_back(c->gameObject().GetInstanceID());
      found.push_back(c->transform().GetInstanceID());
    }
    return found;
  };
  const std::vector<int> before = ids(car);
  EXPECT_EQ(ids(car), before) << "stable";
  GameObject& copy = engine::Instantiate(car);
  std::vector<int> all = before;
  for (int id : ids(copy)) all.push_back(id);
  // Sorting puts equal ids side by side, which is all that adjacent_find can detect.
  std::ranges::sort(all);
  EXPECT_EQ(std::ranges::adjacent_find(all), all.end()) << "each object, transform and component its own id";
  EXPECT_EQ(std::ranges::count(all, 0), 0);
  EXPECT_NE(copy.GetInstanceID(), car.GetInstanceID());
}

TEST_F(SceneTest, PrefabsInstantiateFromTheirFileAndInsideScenes) {
  WriteAsset("prefabs/Marker.json", R"({"name": "Marker", "components": [{"type": "Tuned", "count": 3}],
                                         "children": [{"name": "Tip"}]})");
  // The entry sets a name and position of its own on top of the prefab, whose component and child
  // must still arrive.
  WriteAsset("scenes/First.json",
             R"({"objects": [{"prefab": "prefabs/Marker.json", "name": "Placed", "position": [0, 4, 0]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  GameObject* placed = Engine().ActiveScene().Find("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetComponent<Tuned>()->count, 3);
  EXPECT_NE(Engine().ActiveScene().Find("Placed/Tip"), nullptr);
  EXPECT_TRUE(placed->GetComponent<Tuned>()->IsActiveAndEnabled());

  auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/Marker.json");
  ASSERT_TRUE(prefab);
  GameObject& second = engine::Instantiate(*prefab);
  EXPECT_TRUE(second.ActiveInHierarchy());
  // The template stays inactive while its instance is active, so loading a prefab does not set its
  // components running.
  EXPECT_FALSE(prefab->Root().ActiveInHierarchy());
}

// Needs no engine, so it does without the fixture.
TEST(RotationTest, EulerAnglesFollowTheEngineConventions) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
  };
  // A pitch of 30 tilts forward down by sin 30 = 0.5 and leaves cos 30 = 0.866 along z. Roll turns
  // about the forward axis and so leaves it unchanged.
  const Case cases[] = {{{0, 90, 0}, {1, 0, 0}},               // positive yaw turns toward +x
                        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
                        {{0, 0, 45}, {0, 0, 1}}};
  for (const Case& c : cases) {
    const glm::vec3 f = engine::EulerToQuat(c.euler) * engine::kForward;
    EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  const glm::vec3 up = engine::EulerToQuat({0, 0, 90}) * engine::kUp;
  EXPECT_NEAR(glm::distance(up, glm::vec3(-1, 0, 0)), 0, 1e-5);  // positive roll turns up toward -x

  // These angles come back unchanged because they already lie from 0 to 360 and their pitch stays
  // off 90, where yaw and roll can no longer be told apart.
  for (const glm::vec3 e :
       {glm::vec3(10, 20, 30), glm::vec3(350, 200, 5), glm::vec3(0, 359, 0), glm::vec3(80, 10, 0)}) {
    const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
    EXPECT_NEAR(glm::distance(back, e), 0, 1e-3) << e.x << "," << e.y << "," << e.z;
  }
  // Negative angles return as their equivalents below 360: -10 becomes 350 and -90 becomes 270.
  const glm::vec3 negative = engine::QuatToEuler(engine::EulerToQuat({-10, -90, 0}));
  EXPECT_NEAR(negative.x, 350, 1e-3);
  EXPECT_NEAR(negative.y, 270, 1e-3);
}

}  // namespace
