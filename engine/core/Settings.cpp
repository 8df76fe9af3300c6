/*
 * Looks up texts in a JSON document that is kept in memory and loaded on the first request or when
 * its path changes.
 */
#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kFile = "settings.json";
nlohmann::json settings;
std::string readFrom;

const nlohmann::json& Loaded() {
  if (const std::string path = Assets::Path(kFile); path != readFrom) {
    // Noted before reading, so a file that fails is tried and logged once; later lookups then
    // search the empty object.
    readFrom = path;
    if (std::string error; !JsonFile::Read(path, settings, error)) {
      Log::Error(error);
      settings = nlohmann::json::object();
    }
  }
  return settings;
}
}  // namespace

std::string Settings::Text(std::string_view pointer) {
  const nlohmann::json& all = Loaded();
  try {
    const nlohmann::json::json_pointer at{std::string(pointer)};
    if (all.contains(at) && all.at(at).is_string()) return all.at(at).get<std::string>();
  } catch (const nlohmann::json::exception&) {  // not a JSON pointer
  }
  Log::Warning(Cat(Assets::Path(kFile), ": no text at ", pointer));
  return {};
}

}  // namespace engine
