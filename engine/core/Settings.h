#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game's settings (links, share text, ad ids): texts in assets/settings.json, read once, looked
// up by JSON pointer ("/links/discord"). Read again when the assets folder changes (tests have their own).
class Settings {
 public:
  // The text at `pointer`; empty, after one warning naming it, when the file lacks it or holds no text there.
  static std::string Text(std::string_view pointer);
};

}  // namespace engine
