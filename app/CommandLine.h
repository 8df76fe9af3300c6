#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

struct CommandLine {
  std::string scene = "0";  // a name or a build index
  bool headless = false;
  std::optional<long long> frames;
  std::optional<long long> soakSeconds;  // simulated
  std::optional<uint64_t> seed;
  std::string inputFile;
  std::string screenshotFile;
  std::string statsFile;
  std::vector<glm::ivec3> probes;
  bool phone = false;
  glm::ivec2 size{1280, 720};
};

// The parsed arguments, or an error text for the usage message.
struct ParseResult {
  std::optional<CommandLine> commandLine;
  std::string error;
};
ParseResult ParseCommandLine(const std::vector<std::string>& args);
extern const char* const kUsage;

}  // namespace app
