/*
 * Checks materials from two sides: properties set and read back in memory, and JSON files turned
 * into materials by Material::Load. The in-memory tests put a Material on a bare shader and need
 * no files. The fixture's tests write small shaders and material files, load a material by its
 * relative path, then compare its fields or look in the log for the reason it was refused. The
 * last test loads the materials of the source tree instead. Each LogCapture is declared ahead of
 * the Load it watches, so that messages from that call are caught.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "support/EngineFixture.h"

namespace {
using engine::BlendMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::Material;
using engine::Shader;

// Gives a new shader on each call, built directly rather than found by name, so the property tests
// depend on no asset files.
std::shared_ptr<Shader> AnyShader() { return std::make_shared<Shader>("Any", "", ""); }

TEST(MaterialTest, PropertiesReadBackByKind) {
  Material m(AnyShader(), "Stone");
  m.SetFloat("_Cutoff", 0.25f);
  m.SetColor("_Color", {1, 0, 0, 1});
  m.SetVector("_Offset", {1, 2, 3, 4});
  // Has 2 on the diagonal, so reading it back cannot be confused with the identity that GetMatrix
  // gives for a missing property.
  const glm::mat4 scale = glm::mat4(2.0f);
  m.SetMatrix("_Warp", scale);
  EXPECT_EQ(m.Name(), "Stone");
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.25f);
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m.GetVector("_Color"), glm::vec4(1, 0, 0, 1));  // colours are vectors
  EXPECT_EQ(m.GetVector("_Offset"), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(m.GetMatrix("_Warp"), scale);
  EXPECT_TRUE(m.HasProperty("_Warp"));
  EXPECT_FALSE(m.HasProperty("_Missing"));
}

// Getters do not convert between kinds: the float 3 read as a vector gives zeros, not (3, 3, 3,
// 3), and read as a matrix gives the identity.
TEST(MaterialTest, MissingOrOtherKindGivesTheDefault) {
  Material m(AnyShader());
  m.SetFloat("_Value", 3);
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetVector("_Value"), glm::vec4(0.0f));
  EXPECT_EQ(m.GetMatrix("_Value"), glm::mat4(1.0f));
  m.SetVector("_Value", {1, 1, 1, 1});  // a property may change kind
  // The vector replaced the float under the same name, so the old 3 is gone and the float getter
  // is back to its default.
  EXPECT_EQ(m.GetFloat("_Value"), 0.0f);
  EXPECT_EQ(m.GetVector("_Value"), glm::vec4(1.0f));
}

TEST(MaterialTest, CopyHasItsOwnProperties) {
  Material original(AnyShader());
  original.SetColor("_Color", {1, 1, 1, 1});
  Material tinted(original);
  tinted.SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(original.GetColor("_Color"), glm::vec4(1, 1, 1, 1));
  // Properties are copied but the shader is shared. AnyShader makes a new one per call, so
  // equality here means the copy took the original's.
  EXPECT_EQ(tinted.GetShader(), original.GetShader());
}

TEST(MaterialTest, AllListsEveryMaterialAndCopyUntilDestroyed) {
  const auto listed = [](const Material* m) {
    // begin and end come from separate calls, so All() has to return a reference to one container;
    // with a list returned by value the two iterators would not belong together.
    return std::find(Material::All().begin(), Material::All().end(), m) != Material::All().end();
  };
  // Later counts are relative to this one, because materials kept alive elsewhere in the process
  // are listed too.
  const size_t before = Material::All().size();
  auto original = std::make_unique<Material>(AnyShader());
  auto copy = std::make_unique<Material>(*original);
  EXPECT_TRUE(listed(original.get()));
  EXPECT_TRUE(listed(copy.get()));
  original.reset();
  // Two were added and one destroyed, which leaves before + 1. The copy has its own entry, so it
  // outlives the original's.
  EXPECT_EQ(Material::All().size(), before + 1);
  EXPECT_TRUE(listed(copy.get()));
}

class MaterialFileTest : public testing_support::EngineFixture {
 protected:
  // Overriding SetUp replaces the base version, so that one is called explicitly, and first. Both
  // stages of the "Plain" shader are then written, since the material files below refer to it by
  // name.
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("shaders/Plain.vert", "void main() {}\n");
    WriteAsset("shaders/Plain.frag", "void main() {}\n");
  }
};

TEST_F(MaterialFileTest, FileSetsShaderTextureBlendAndProperties) {
  // A 2x2 PNG: top row red, bottom row blue.
  const unsigned char pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  const std::string png = engine::Assets::Path("textures/Stripes.png");
  // stbi_write_png does not create folders, so the parent must exist before the write.
  std::filesystem::create_directories(std::filesystem::path(png).parent_path());
  // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
  ASSERT_TRUE(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8));
  WriteAsset("materials/Leaves.json", R"({
    "shader": "Plain", "texture": "textures/Stripes.png", "blend": "cutout",
    "properties": {"_Cutoff": 0.3, "_Color": [1, 0.5, 0.25], "_Tint": [0, 0, 0, 0.5],
                   "_Warp": [1,0,0,0, 0,1,0,0, 0,0,1,0, 4,5,6,1]}})");
  LogCapture log;
  auto m = Material::Load("materials/Leaves.json");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(m->Name(), "Leaves");
  EXPECT_EQ(m->GetShader()->Name(), "Plain");
  EXPECT_EQ(m->Blend(), BlendMode::Cutout);
  EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.3f);
  EXPECT_EQ(m->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));  // alpha defaults to 1
  EXPECT_EQ(m->GetVector("_Tint"), glm::vec4(0, 0, 0, 0.5f));
  // The sixteen numbers fill the matrix four at a time, so the last four, 4, 5, 6, 1, become
  // column 3.
  EXPECT_EQ(m->GetMatrix("_Warp")[3], glm::vec4(4, 5, 6, 1));  // by columns: the translation
  ASSERT_NE(m->MainTexture(), nullptr);
  EXPECT_EQ(m->MainTexture()->Width(), 2);
  // Rows run from the bottom up: y = 0 is the image's bottom row.
  EXPECT_EQ(m->MainTexture()->GetPixel(0, 0), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(m->MainTexture()->GetPixel(1, 1), (engine::Color32{255, 0, 0, 255}));
  // Comparing pointers, not contents: a second Load of the same path must return the object that m
  // still holds.
  EXPECT_EQ(Material::Load("materials/Leaves.json"), m);  // loaded once, shared
}

TEST_F(MaterialFileTest, EveryBlendModeHasItsName) {
  const std::pair<const char*, BlendMode> names[] = {{"opaque", BlendMode::Opaque},
                                                     {"cutout", BlendMode::Cutout},
                                                     {"alpha", BlendMode::Alpha},
                                                     {"additive", BlendMode::Additive}};
  for (const auto& [name, blend] : names) {
    SCOPED_TRACE(name);
    const std::string relative = std::string("materials/") + name + ".json";
    // The raw string stops just after the opening quote of the value, so "cutout" gives {"shader":
    // "Plain", "blend": "cutout"}.
    WriteAsset(relative, std::string(R"({"shader": "Plain", "blend": ")") + name + "\"}");
    const auto m = Material::Load(relative);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Blend(), blend);
  }
}

TEST_F(MaterialFileTest, BadFilesNameTheFileAndField) {
  struct Case {
    const char* file;
    std::string text;  // empty: no such file
    const char* message;
  };
  // Spaces after a JSON value are legal, so the TooLarge text would parse; only the size limit can
  // refuse it. The expected message also pins that limit to 65536.
  const std::string big(Material::kMaxFileBytes + 1, ' ');
  // The Malformed text is 11 characters long, so the parser runs out of input at column 12. The
  // number cases fail at different stages: 1e400 is too large even for a double and stops the
  // parser, while 1e39 fits a double but exceeds the float maximum of about 3.4e38, so the error
  // can name the property.
  const Case cases[] = {
      {"Missing", "", "cannot open the file"},
      {"Malformed", R"({"shader": )", "malformed JSON at line 1, column 12"},
      {"NotAnObject", R"(["shader"])", "not a JSON object"},
      {"TooLarge", R"({"shader": "Plain"})" + big, "larger than the limit of 65536 bytes"},
      {"HugeNumber", R"({"shader": "Plain", "properties": {"_Far": 1e400}})", "number overflow parsing '1e400'"},
      {"BeyondFloat", R"({"shader": "Plain", "properties": {"_Far": -1e39}})", "field \"properties._Far\""},
      {"BeyondFloatInAVector", R"({"shader": "Plain", "properties": {"_V": [1, 2, 1e39]}})", "field \"properties._V\""},
      {"NoShader", R"({"blend": "opaque"})", "field \"shader\": expected a shader name"},
      {"UnknownShader", R"({"shader": "Nowhere"})", "field \"shader\": cannot load shader \"Nowhere\""},
      {"BadBlend", R"({"shader": "Plain", "blend": "glass"})", "field \"blend\": expected"},
      {"BadTexture", R"({"shader": "Plain", "texture": "textures/none.png"})", "field \"texture\": cannot load"},
      {"BadProperty", R"({"shader": "Plain", "properties": {"_Color": [1, 2]}})", "field \"properties._Color\""},
      {"TextProperty", R"({"shader": "Plain", "properties": {"_Cutoff": "half"}})", "field \"properties._Cutoff\""},
      {"UnknownField", R"({"shader": "Plain", "colour": [1, 1, 1]})", "field \"colour\": unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case has its own file name, so a material shared from an earlier load cannot answer for
    // it.
    const std::string relative = std::string("materials/") + c.file + ".json";
    if (!c.text.empty()) WriteAsset(relative, c.text);
    LogCapture log;
    EXPECT_EQ(Material::Load(relative), nullptr);
    // The path and the reason are looked up separately, so they need not stand in the same log
    // entry.
    EXPECT_TRUE(log.Contains(LogLevel::Error, relative)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
  }
}

// A folder in a material's place, or in a shader's, is a read failure like any other, not an abort.
TEST_F(MaterialFileTest, FoldersAreRefusedWithTheirPath) {
  std::filesystem::create_directories(engine::Assets::Path("materials/Folder.json"));
  std::filesystem::create_directories(engine::Assets::Path("shaders/Hollow.vert"));
  // The fragment stage is an ordinary file, which leaves the vertex stage's folder as the only
  // cause of failure. The material file is valid too, so the second case tests that a shader's
  // error reaches the log through the material.
  WriteAsset("shaders/Hollow.frag", "void main() {}\n");
  WriteAsset("materials/HollowShader.json", R"({"shader": "Hollow"})");
  for (const char* relative : {"materials/Folder.json", "materials/HollowShader.json"}) {
    SCOPED_TRACE(relative);
    LogCapture log;
    EXPECT_EQ(Material::Load(relative), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a folder, not a file")) << log.Entries()[0].message;
  }
}

TEST(ShippedMaterialsTest, EveryMaterialFileLoadsCleanly) {
  const engine::Engine engine;  // the source tree's assets
  int count = 0;
  // Entries are not filtered by extension, so whatever is put in the materials folder must load as
  // a material or this test fails.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::Path("materials"))) {
    SCOPED_TRACE(entry.path().string());
    LogCapture log;
    const auto material = Material::Load("materials/" + entry.path().filename().string());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Shaders that draw their pattern themselves (water, markers) need no texture.
    if (material->GetShader()->FragmentSource().find("_MainTex") != std::string::npos) {
      EXPECT_NE(material->MainTexture(), nullptr);
    }
    ++count;
  }
  // Without this an empty folder would pass, since the loop would check nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
