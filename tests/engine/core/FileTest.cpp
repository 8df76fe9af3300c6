/*
 * Checks that File::Read returns a file's bytes unchanged within a size limit, and that failed
 * reads and writes explain themselves in an error string. The fixture makes a temporary folder
 * before a test and removes it with its contents afterwards. Some cases rely on Linux device and
 * proc paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/File.h"

namespace {
using engine::File;

class FileTest : public testing::Test {
 protected:
  std::string Make(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / testing::UnitTest::GetInstance()->current_test_info()->name();
  void SetUp() override { std::filesystem::create_directories(folder_); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
};

TEST_F(FileTest, ReadsAFileWhole) {
  std::string error;
  // The explicit length keeps the zero byte; a plain literal would stop after "x".
  EXPECT_EQ(File::Read(Make("a.txt", std::string("x\0y", 3)), 16, error), std::string("x\0y", 3));
  EXPECT_EQ(File::Read(Make("empty.txt", ""), 16, error), "");
}

TEST_F(FileTest, RefusesWhatIsNotAReadableFileOfAllowedSize) {
  struct Case {
    std::string path;
    size_t limit;
    std::string message;
  };
  const Case cases[] = {
      {Make("big.txt", std::string(17, 'x')), 16, "larger than the limit of 16 bytes"},
      {folder_.string(), 16, "a folder, not a file"},
      {(folder_ / "missing.txt").string(), 16, "cannot open the file"},
      {"/dev/zero", 1000, "larger than the limit of 1000 bytes"},  // no size until read
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(File::Read(c.path, c.limit, error)) << c.path;
    // rfind from position 0 can match only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(FileTest, WritesAndReportsFailedWrites) {
  std::string error;
  const std::string path = (folder_ / "out.bin").string();
  ASSERT_TRUE(File::Write(path, "hello", error)) << error;
  EXPECT_EQ(File::Read(path, 16, error), "hello");
  for (const std::string& bad : {folder_.string(), (folder_ / "no" / "x.png").string(), std::string("/proc/x.png")})
    EXPECT_FALSE(File::Write(bad, "hello", error)) << bad;
  // This device opens normally and fails only when data is written.
  EXPECT_FALSE(File::Write("/dev/full", "hello", error));  // a full disk
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
