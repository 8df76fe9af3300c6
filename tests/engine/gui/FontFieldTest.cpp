/*
 * Sets a Font member from JSON through its entry in a field table, the way scene data fills an
 * object. Each test finds the "font" field, passes parsed JSON to fromJson, and looks at the
 * returned error text and at the object. Good input replaces the font; bad input is described in
 * the text and leaves the font alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/gui/FontField.h"

namespace {

struct Menu : engine::Object {
  engine::Font font;
  static engine::FieldTable Fields() { return engine::FieldTable().Add("font", &Menu::font); }
};

// fromJson needs a context, but a font refers to no scene object, so a lookup that finds nothing
// is enough.
class NoReferences : public engine::FieldContext {
 public:
  engine::GameObject* FindObject(std::string_view) override { return nullptr; }
};

TEST(FontFieldTest, SceneFilesNameAFontFileAndItsSize) {
  Menu menu;
  NoReferences context;
  // The table stays in a named local because the field below is a reference obtained through it.
  const engine::FieldTable fields = Menu::Fields();
  const engine::Field& field = *fields.Find("font");
  EXPECT_EQ(field.typeName, "Font");
  ASSERT_EQ(
      field.fromJson(menu, nlohmann::json::parse(R"({"file": "fonts/DejaVuSans-Bold.ttf", "size": 30})"), context), "");
  EXPECT_FALSE(menu.font.IsDefault());
  EXPECT_FLOAT_EQ(menu.font.PixelSize(), 30.0f);
}

TEST(FontFieldTest, ABadFontIsRefusedAndTheFieldKeepsItsFont) {
  struct Case {
    const char* json;
    const char* error;  // part of the message
  };
  // The cases run from a wrong overall shape, through wrong member types and sizes out of range,
  // to files that do not load as fonts.
  const Case cases[] = {
      {R"("fonts/DejaVuSans-Bold.ttf")", "expected {\"file\""},
      {R"({"size": 20})", "expected {\"file\""},
      {R"({"file": 3, "size": 20})", "file: expected an asset path"},
      {R"({"file": "fonts/DejaVuSans-Bold.ttf", "size": "big"})", "size: expected a number"},
      {R"({"file": "fonts/DejaVuSans-Bold.ttf", "size": 0})", "size: 0 is outside"},
      {R"({"file": "fonts/DejaVuSans-Bold.ttf", "size": 1000})", "size: 1000 is outside"},
      {R"({"file": "fonts/Missing.ttf", "size": 20})", "cannot load font \"fonts/Missing.ttf\""},
      {R"({"file": "scenes/MainMenu.json", "size": 20})", "cannot load font"},
  };
  NoReferences context;
  const engine::FieldTable fields = Menu::Fields();
  const engine::Field& field = *fields.Find("font");
  for (const Case& c : cases) {
    // A new Menu starts with the default font, so IsDefault() afterwards shows that the refused
    // value did not reach it.
    Menu menu;
    const engine::LogCapture log;
    const std::string error = field.fromJson(menu, nlohmann::json::parse(c.json), context);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    EXPECT_TRUE(menu.font.IsDefault()) << c.json;
  }
}

}  // namespace
