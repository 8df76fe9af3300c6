#pragma once
#include <functional>
#include <string>

namespace engine {

// Services of the device the game runs on.
class Platform {
 public:
  static bool IsPhone();
  // Where the game may keep files between runs: $XDG_DATA_HOME/archipelago, else
  // ~/.local/share/archipelago; created on first use.
  static std::string DataFolder();
  // Opens an https link in the system's browser; other schemes are refused with an error.
  static bool OpenUrl(const std::string& url);
  // Puts `opener` in place of the system's browser (tests); an empty one restores it.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static void Quit();
};

}  // namespace engine
