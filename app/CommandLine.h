#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/WorldGenerator.h"

namespace app {

struct CommandLine {
  std::string scene = "0";  // a scene name, or a build index when all digits
  bool headless = false;
  std::optional<long long> frames;
  std::optional<long long> soakSeconds;  // simulated
  std::optional<uint64_t> seed;
  std::string inputFile;
  std::string screenshotFile;
  std::string statsFile;
  std::vector<glm::ivec3> probes;
  std::optional<glm::ivec3> player;  // the block world player's feet at start, a world cell
  bool phone = false;
  bool ads = true;     // the local ad services
  bool reload = true;  // read a block-set file again when it is saved while running
  glm::ivec2 size{1280, 720};
  std::optional<int> fps;  // frame cap; 0: none; unset: vertical sync, else 60
  bool sync = false;       // each frame waits for its GL work before its time is taken
  int view = world::WorldGenerator::kDefaultViewDistance;  // streaming radius in chunk columns
};

// The parsed arguments, or an error text for the usage message.
struct ParseResult {
  std::optional<CommandLine> commandLine;
  std::string error;
};
ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The name of the scene `--scene` chose from the build list, or an error text.
std::optional<std::string> SceneName(const std::string& scene, const std::vector<std::string>& buildList,
                                     std::string& error);
extern const char* const kUsage;

}  // namespace app
