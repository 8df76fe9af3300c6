#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON from outside the program (scenes, prefabs, the build list, materials). Size and nesting are bounded
// while reading, and each fault is one text naming the file and the JSON path of the place.
class JsonFile {
 public:
  static constexpr size_t kMaxBytes = 4 << 20;
  static constexpr int kMaxDepth = 100;  // arrays and objects inside one another

  static bool Read(const std::string& path, nlohmann::json& out, std::string& error, size_t maxBytes = kMaxBytes);
  // `text` as if it were the file `name`.
  static bool Parse(std::string_view text, const std::string& name, nlohmann::json& out, std::string& error);
};

}  // namespace engine
