/*
 * Answers questions about the device and passes requests on to the engine, the file system or SDL.
 * Without an engine, IsPhone is false and Quit does nothing. Links go through one check before
 * either the replacement opener or SDL sees them.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

bool Platform::IsPhone() { return Engine::Exists() && Engine::Instance().Options().phone; }

std::string Platform::DataFolder() {
  namespace fs = std::filesystem;
  fs::path base;
  // A variable that is set but empty counts as unset. The temporary folder is the last resort.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local/share";
  else
    base = fs::temp_directory_path();
  const fs::path folder = base / "archipelago";
  std::error_code error;
  // With an error code this call does not throw, and an existing folder is no error. The path is
  // returned even when creation fails.
  fs::create_directories(folder, error);
  if (error) Log::Error(Cat("Cannot create the data folder ", folder.string(), ": ", error.message()));
  return folder.string();
}

bool Platform::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0) {
    Log::Error(Cat("Refusing to open a link that is not https: \"", url, "\""));
    return false;
  }
  if (UrlOpener()) return UrlOpener()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(Cat("Cannot open ", url, ": ", SDL_GetError()));
    return false;
  }
  return true;
}

void Platform::SetUrlOpener(std::function<bool(const std::string&)> opener) { UrlOpener() = std::move(opener); }

void Platform::Quit() {
  if (Engine::Exists()) Engine::Instance().Quit();
}

}  // namespace engine
