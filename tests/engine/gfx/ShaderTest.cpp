/*
 * Writes small shader files as assets, loads them by name and checks which sources arrive and what
 * is logged when one cannot be read. WriteAsset puts the files under "shaders", Assets::Path gives
 * that folder's path, and Shader::LoadFiles takes the folder and a name without extension. A
 * failed load is seen as a null result with one logged error, so the LogCapture has to exist
 * before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/Shader.h"
#include "support/EngineFixture.h"

namespace {

class ShaderFileTest : public testing_support::EngineFixture {};

TEST_F(ShaderFileTest, SourcesThatCannotBeReadAreNamedOnce) {
  struct Case {
    const char* name;
    const char* expected;
  };
  WriteAsset("shaders/Plain.vert", "void main() {}\n");
  WriteAsset("shaders/Plain.frag", "void main() {}\n");
  WriteAsset("shaders/Folder.vert", "void main() {}\n");
  // Writing a file below it makes Folder.frag a directory, so the vertex source can be read and
  // the fragment source cannot.
  WriteAsset("shaders/Folder.frag/inside", "");
  WriteAsset("shaders/Huge.vert", std::string(1 << 20, ' '));
  WriteAsset("shaders/Huge.frag", "void main() {}\n");
  const Case cases[] = {
      {"Folder", "Shader Folder: "},  // then the path and the fault
      {"Folder", "shaders/Folder.frag: cannot open: a folder, not a file"},
      {"Huge", "shaders/Huge.vert: larger than the limit"},
      {"Missing", "shaders/Missing.vert: cannot open the file"},
  };
  const std::string folder = engine::Assets::Path("shaders");
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one to this load alone.
    engine::LogCapture log;
    EXPECT_EQ(engine::Shader::LoadFiles(folder, c.name), nullptr) << c.name;
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    EXPECT_NE(log.Entries()[0].message.find(c.expected), std::string::npos) << log.Entries()[0].message;
  }
  const auto plain = engine::Shader::LoadFiles(folder, "Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->VertexSource(), "void main() {}\n");
}

TEST_F(ShaderFileTest, AVariantSharesItsBaseVertexStageAndHasItsOwnFragmentStage) {
  WriteAsset("shaders/Base.vert", "// base vertex\n");
  WriteAsset("shaders/Base.frag", "// base fragment\n");
  WriteAsset("shaders/Base.Flat.frag", "// flat fragment\n");
  const std::string folder = engine::Assets::Path("shaders");
  // No Base.Flat.vert is written, so the vertex text can only come from Base.vert.
  const auto flat = engine::Shader::LoadFiles(folder, "Base.Flat");
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->VertexSource(), "// base vertex\n");
  EXPECT_EQ(flat->FragmentSource(), "// flat fragment\n");
  engine::LogCapture log;
  EXPECT_EQ(engine::Shader::LoadFiles(folder, "Base.Missing"), nullptr);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Entries()[0].message.find("shaders/Base.Missing.frag: cannot open"), std::string::npos);
}

}  // namespace
