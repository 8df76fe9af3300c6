#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace app_test {

// Runs the built game with `args`, its output going to `output`; returns the exit status.
inline int RunGame(const std::string& args, const std::string& output = "/dev/null") {
  const char* bin = std::getenv("ARCHIPELAGO_BIN");
  if (!bin) bin = "build/archipelago";
  const int status = std::system((std::string(bin) + " " + args + " >" + output + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file in the temporary folder, removed when this goes away.
class TempFile {
 public:
  explicit TempFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("archipelago-" + std::to_string(::getpid()) + "-" + name)) {}
  ~TempFile() { std::filesystem::remove(path_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  std::string Path() const { return path_.string(); }
  std::string Text() const {
    std::ifstream in(path_);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  nlohmann::json Json() const { return nlohmann::json::parse(Text(), nullptr, false); }
  void Write(const std::string& text) const { std::ofstream(path_) << text; }

 private:
  std::filesystem::path path_;
};

}  // namespace app_test
