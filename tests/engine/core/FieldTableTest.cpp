#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldTable.h"

namespace {
using engine::FieldTable;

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
    const Knobs before = knobs;
    NoReferences context;
    const engine::Field& field = *table.Find(s.field);
    const std::string error =
        s.json ? field.fromJson(knobs, nlohmann::json::parse(s.value), context) : field.fromText(knobs, s.value);
    const std::string what = std::string(s.field) + " = " + s.value;
    if (std::string(s.error).empty()) {
      EXPECT_EQ(error, "") << what;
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
  EXPECT_EQ(table.Find("gain")->fromText(knobs, " 7.5 "), "");
  EXPECT_EQ(table.Find("steps")->fromJson(knobs, 3, context), "");
  EXPECT_EQ(table.Find("pan")->fromJson(knobs, nlohmann::json::parse("[-0.25, 1]"), context), "");
  EXPECT_EQ(knobs.gain, 7.5f);
  EXPECT_EQ(knobs.steps, 3);
  EXPECT_EQ(knobs.pan, glm::vec2(-0.25f, 1.0f));
}

// A derived class's table holds the operations it inherits, called on the derived object.
TEST(FieldTableTest, OperationsAreFoundByNameThroughInheritance) {
  struct Counter : engine::Object {
    int up = 0, reset = 0;
    void Up() { ++up; }
    void Reset() { ++reset; }
  };
  struct Derived : Counter {};
  const FieldTable base = FieldTable().AddOperation("Up", &Counter::Up).AddOperation("Reset", &Counter::Reset);
  const FieldTable derived = FieldTable().Inherit(base);
  Derived object;
  derived.FindOperation("Up")->call(object);
  derived.FindOperation("Up")->call(object);
  derived.FindOperation("Reset")->call(object);
  EXPECT_EQ(object.up, 2);
  EXPECT_EQ(object.reset, 1);
  EXPECT_EQ(derived.FindOperation("Down"), nullptr);
  EXPECT_EQ(derived.Find("Up"), nullptr) << "operations are not fields";
}

}  // namespace
