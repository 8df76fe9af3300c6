/*
 * Sets members of plain structs through a FieldTable, by name, from text or JSON, and checks what
 * is stored and what is refused. Each struct lists its members in a static Fields function; a
 * table looks one up with Find, and the field's reader returns an empty string on success or an
 * error text. The structs grow from flat values to records nested in records and arrays, where an
 * error also carries the path to the bad value. A refused value must leave the object untouched,
 * so those tests compare it with its former state. The last test covers named operations, which
 * share the table but are looked up separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Layers.h"

namespace {
using engine::FieldTable;

// One member for each kind of check: a float, an integer and a vector with ranges, and a double
// without one, which is limited by finiteness alone.
struct Knobs : engine::Object {
  float gain = 1;
  double level = 0;
  int steps = 4;
  glm::vec2 pan{0.0f};

  static FieldTable Fields() {
    return FieldTable()
        .Add("gain", &Knobs::gain, 0.0, 10.0)
        .Add("level", &Knobs::level)
        .Add("steps", &Knobs::steps, 1, 8)
        .Add("pan", &Knobs::pan, -1.0, 1.0);
  }
};

// Readers take a context for looking up scene objects by name. No field here refers to an object,
// so finding nothing is enough.
class NoReferences : public engine::FieldContext {
 public:
  engine::GameObject* FindObject(std::string_view) override { return nullptr; }
};

struct Setting {
  const char* field;
  const char* value;  // a text, or JSON when `json`
  bool json;
  const char* error;  // part of the error; empty: accepted
};

// The text form (the block-set reader's) and the JSON form (scene files) refuse the same values:
// non-finite reals for every real field, and anything outside a field's range; a refused value
// leaves the member as it was.
TEST(FieldTableTest, RangesAndFinitenessHoldForTextsAndJson) {
  const FieldTable table = Knobs::Fields();
  // Range ends are included: 10 is accepted for `gain` and 8 for `steps`. 1e39 is a valid double
  // but beyond a float, so `gain` refuses it before its range matters; `level` takes 1e300 and
  // fails at 1e400, which is beyond a double. For a vector the range holds for each element, and
  // the error names the element where the type overflows.
  const Setting settings[] = {
      {"gain", "2.5", false, ""},
      {"gain", "10", true, ""},
      {"gain", "10.5", false, "10.5 is outside the field's range of 0 to 10"},
      {"gain", "-1", true, "-1 is outside the field's range of 0 to 10"},
      {"gain", "nan", false, "expected a finite number"},
      {"gain", "inf", false, "expected a finite number"},
      {"gain", "1e39", false, "expected a finite number within the range of the field's type"},
      {"gain", "1e39", true, "number out of the range of the field's type"},
      {"level", "1e300", false, ""},
      {"level", "-infinity", false, "expected a finite number"},
      {"level", "1e400", false, "expected a finite number within the range"},
      {"steps", "9", false, "9 is outside the field's range of 1 to 8"},
      {"steps", "0", true, "0 is outside the field's range of 1 to 8"},
      {"steps", "8", true, ""},
      {"pan", "[0.5, -1]", true, ""},
      {"pan", "[0.5, 1.5]", true, "1.5 is outside the field's range of -1 to 1"},
      {"pan", "[0.5, 1e39]", true, "element 1: number out of the range"},
  };
  for (const Setting& s : settings) {
    Knobs knobs;
    // A copy to compare against, so that a refused value written to the wrong member shows as well
    // as one written to its own.
    const Knobs before = knobs;
    NoReferences context;
    const engine::Field& field = *table.Find(s.field);
    // The JSON parser reads 1e39 as a double without complaint, so refusing it for a float is left
    // to the field's reader.
    const std::string error =
        s.json ? field.fromJson(knobs, nlohmann::json::parse(s.value), context) : field.fromText(knobs, s.value);
    const std::string what = std::string(s.field) + " = " + s.value;
    if (std::string(s.error).empty()) {
      EXPECT_EQ(error, "") << what;
      // Accepted values do change the member, so the comparison below is for refusals; the stored
      // results are checked in the next test.
      continue;
    }
    EXPECT_NE(error.find(s.error), std::string::npos) << what << ": " << error;
    EXPECT_EQ(knobs.gain, before.gain) << what;
    EXPECT_EQ(knobs.level, before.level) << what;
    EXPECT_EQ(knobs.steps, before.steps) << what;
    EXPECT_EQ(knobs.pan, before.pan) << what;
  }
}

TEST(FieldTableTest, AcceptedValuesReachTheMembers) {
  const FieldTable table = Knobs::Fields();
  Knobs knobs;
  NoReferences context;
  // Spaces around a number in text form are ignored.
  EXPECT_EQ(table.Find("gain")->fromText(knobs, " 7.5 "), "");
  EXPECT_EQ(table.Find("steps")->fromJson(knobs, 3, context), "");
  EXPECT_EQ(table.Find("pan")->fromJson(knobs, nlohmann::json::parse("[-0.25, 1]"), context), "");
  EXPECT_EQ(knobs.gain, 7.5f);
  EXPECT_EQ(knobs.steps, 3);
  EXPECT_EQ(knobs.pan, glm::vec2(-0.25f, 1.0f));
}

// Records nest: a component holds a record that holds a record, and an array of records.
struct Spring {
  float stiffness = 1;
  float damping = 0.5f;
  // A nested record needs no engine::Object base; a static Fields function is enough for a field
  // of its type to be read from a JSON object.
  static FieldTable Fields() {
    return FieldTable().Add("stiffness", &Spring::stiffness, 0, 100).Add("damping", &Spring::damping);
  }
};

struct Leg {
  std::string name = "leg";
  Spring spring;
  // Read from an array of [time, value] pairs, which may come in any order.
  engine::KeyedCurve grip;
  static FieldTable Fields() {
    return FieldTable().Add("name", &Leg::name).Add("spring", &Leg::spring).Add("grip", &Leg::grip);
  }
};

// Holds a record directly, a list of records and a layer mask, so that one table covers the three
// forms of nested error path used below.
struct Walker : engine::Object {
  Leg front;
  std::vector<Leg> legs;
  engine::LayerMask hits;
  static FieldTable Fields() {
    return FieldTable().Add("front", &Walker::front).Add("legs", &Walker::legs).Add("hits", &Walker::hits);
  }
};

TEST(FieldTableTest, RecordsAndArraysOfRecordsTakeTheFieldsTheJsonNames) {
  const FieldTable table = Walker::Fields();
  Walker walker;
  NoReferences context;
  ASSERT_EQ(table.Find("front")->fromJson(walker, nlohmann::json::parse(R"({"spring": {"damping": 2}})"), context), "");
  EXPECT_EQ(walker.front.name, "leg") << "fields the JSON leaves out keep their values";
  EXPECT_FLOAT_EQ(walker.front.spring.stiffness, 1);
  EXPECT_FLOAT_EQ(walker.front.spring.damping, 2);

  ASSERT_EQ(table.Find("legs")->fromJson(walker, nlohmann::json::parse(R"([
      {"name": "left", "spring": {"stiffness": 40}, "grip": [[90, 0], [-90, 1], [0, 1]]},
      {}])"),
                                         context),
            "");
  // Must stop the test on failure, because the lines below index both elements.
  ASSERT_EQ(walker.legs.size(), 2u);
  EXPECT_EQ(walker.legs[0].name, "left");
  EXPECT_FLOAT_EQ(walker.legs[0].spring.stiffness, 40);
  // The keys arrive as 90, -90, 0. Between 0 (value 1) and 90 (value 0), 45 lies halfway and gives
  // 0.5, which works only once the keys have been sorted.
  EXPECT_FLOAT_EQ(walker.legs[0].grip.Evaluate(45), 0.5f);
  EXPECT_FLOAT_EQ(walker.legs[0].grip.Evaluate(-90), 1);
  EXPECT_FLOAT_EQ(walker.legs[0].grip.Keys().front().time, -90) << "keys sorted by time";
  EXPECT_EQ(walker.legs[1].name, "leg") << "an element starts from the record's defaults";
  EXPECT_TRUE(walker.legs[1].grip.Keys().empty());
}

// A refused value anywhere inside a record or an array names its path below the field and leaves
// the whole field as it was, including the values set before it in the same JSON.
TEST(FieldTableTest, ARefusedValueInsideARecordNamesItsPathAndChangesNothing) {
  struct Case {
    const char* field;
    const char* json;
    const char* path;
    const char* message;
  };
  // A path is written from the field downwards: ".spring.damping" for a member of a member, "[1]"
  // for the second element. It is empty when the field's own value has the wrong shape. In the
  // first case "name" and "stiffness" would be accepted alone, yet neither may be kept once
  // "damping" fails.
  const Case cases[] = {
      {"front", R"({"name": "x", "spring": {"stiffness": 5, "damping": "soft"}})", ".spring.damping",
       "expected a number"},
      {"front", R"({"spring": {"stiffness": 500}})", ".spring.stiffness", "outside the field's range of 0 to 100"},
      {"front", R"({"name": "x", "sprung": {}})", ".sprung", "no field of that name"},
      {"front", R"({"spring": 3})", ".spring", "expected an object of fields"},
      {"front", R"({"grip": [[0, 1], [2]]})", ".grip[1]", "expected an array of 2 numbers"},
      {"front", R"([1])", "", "expected an object of fields"},
      {"legs", R"([{"name": "a"}, {"spring": {"damping": true}}])", "[1].spring.damping", "expected a number"},
      {"legs", R"({"name": "a"})", "", "expected an array"},
      {"hits", R"(["Default", "Nowhere"])", "[1]", "unknown layer \"Nowhere\""},
      {"hits", R"([40])", "[0]", "expected a layer number from 0 to 31 or a layer name"},
      {"hits", R"(-1)", "", "integer out of range"},
      {"hits", R"("Default")", "", "expected a mask number or an array of layer names"},
  };
  const FieldTable table = Walker::Fields();
  for (const Case& c : cases) {
    Walker walker;
    // These values differ from the defaults, so the checks catch both a half-applied record and a
    // field that was reset on failure.
    walker.front.name = "kept";
    walker.legs.resize(1);
    walker.hits = 0x10;
    NoReferences context;
    // The reader returns path and message as one string; splitting it lets the path be compared
    // exactly while the message is matched in part.
    const auto [path, message] =
        engine::SplitFieldError(table.Find(c.field)->fromJson(walker, nlohmann::json::parse(c.json), context));
    EXPECT_EQ(path, c.path) << c.json;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.json << ": " << message;
    EXPECT_EQ(walker.front.name, "kept") << c.json;
    EXPECT_FLOAT_EQ(walker.front.spring.stiffness, 1) << c.json;
    EXPECT_TRUE(walker.front.grip.Keys().empty()) << c.json;
    EXPECT_EQ(walker.legs.size(), 1u) << c.json;
    EXPECT_EQ(walker.hits, 0x10u) << c.json;
  }
}

TEST(FieldTableTest, LayerMasksReadNumbersAndLayerNames) {
  struct Case {
    const char* json;
    uint32_t mask;
  };
  // A name sets the bit of its layer number: "Default" is 0 and "Player" is 8, so together they
  // make 1 + 256 = 257. Numbers and names can be mixed in an array, and a repeated layer sets its
  // bit once. A bare number is the mask itself and not a layer, so 4 means bit 2.
  const Case cases[] = {
      {"0", 0},
      {"4294967295", 0xFFFFFFFFu},
      {R"(["Default", "Player"])", 1u | 1u << 8},
      {R"(["Ignore Raycast", "Water", "UI", "TransparentFX"])", 0b110110u},
      {R"([31, "Default", "Default"])", 1u << 31 | 1u},
      {"[]", 0},
  };
  const FieldTable table = Walker::Fields();
  for (const Case& c : cases) {
    Walker walker;
    NoReferences context;
    ASSERT_EQ(table.Find("hits")->fromJson(walker, nlohmann::json::parse(c.json), context), "") << c.json;
    const uint32_t plain = walker.hits;  // what a plain-mask interface takes
    EXPECT_EQ(plain, c.mask) << c.json;
  }
  EXPECT_TRUE(engine::LayerMask(1u << 8).Contains(8));
  // Layers run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so Contains has to
  // deal with this number before any shift.
  EXPECT_FALSE(engine::LayerMask(1u << 8).Contains(32));
}

// A derived class's table holds the operations it inherits, called on the derived object.
TEST(FieldTableTest, OperationsAreFoundByNameThroughInheritance) {
  struct Counter : engine::Object {
    int up = 0, reset = 0;
    void Up() { ++up; }
    void Reset() { ++reset; }
  };
  // Adds nothing of its own, so whatever its table finds must have come through Inherit.
  struct Derived : Counter {};
  // The operations are stored as pointers to members of Counter, while the calls below pass a
  // Derived; the counts show that they reach the base part of that object.
  const FieldTable base = FieldTable().AddOperation("Up", &Counter::Up).AddOperation("Reset", &Counter::Reset);
  const FieldTable derived = FieldTable().Inherit(base);
  Derived object;
  derived.FindOperation("Up")->call(object);
  derived.FindOperation("Up")->call(object);
  derived.FindOperation("Reset")->call(object);
  EXPECT_EQ(object.up, 2);
  EXPECT_EQ(object.reset, 1);
  // An unknown operation gives null, so a caller has to test the result before using `call`.
  EXPECT_EQ(derived.FindOperation("Down"), nullptr);
  EXPECT_EQ(derived.Find("Up"), nullptr) << "operations are not fields";
}

}  // namespace
