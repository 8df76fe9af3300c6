// Splits arbitrary bytes into an argument vector, one argument a line, and runs it through the
// command-line parser and the choice of the scene, which must name a file right inside the scene
// folder. Built and run by tools/fuzz.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> args;
  while (!bytes.empty()) {
    const size_t end = std::min(bytes.find('\n'), bytes.size());
    args.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return args;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ParseResult parsed =
      app::ParseCommandLine(Arguments(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (!parsed.commandLine) {
    Check(!parsed.error.empty());
    return 0;
  }
  for (const std::vector<std::string>& buildList :
       {std::vector<std::string>{}, std::vector<std::string>{"MainMenu", "Game", "Winter"}}) {
    std::string error;
    const std::optional<std::string> scene = app::SceneName(parsed.commandLine->scene, buildList, error);
    Check(scene ? engine::Engine::IsSceneName(*scene) : !error.empty());
  }
  return 0;
}
