/*
 * Checks that keys, their names and SDL's key codes agree, by going round in both directions: key
 * to name and back, and name to SDL code to key.
 */
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Key.h"

namespace engine {
namespace {

Key KeyAt(int i) { return static_cast<Key>(i); }

TEST(Key, EveryKeyHasANameThatReadsBack) {
  // Unknown is left out of the loop because its name is empty and would fail the assertion; it is
  // checked on its own below.
  for (int i = 1; i < kKeyCount; ++i) {
    const std::string_view name = KeyName(KeyAt(i));
    ASSERT_FALSE(name.empty()) << "key " << i;
    EXPECT_EQ(KeyFromName(name), KeyAt(i)) << name;
  }
  EXPECT_EQ(KeyName(Key::Unknown), "");
}

// The names must be SDL's own, and each key's SDL code must map back to it.
TEST(Key, NamesAndCodesAgreeWithSdl) {
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = KeyAt(i);
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(KeyName(key)).c_str());
    ASSERT_NE(code, SDLK_UNKNOWN) << KeyName(key);
    EXPECT_EQ(KeyFromSdlKeycode(code), key) << KeyName(key);
    EXPECT_EQ(SDL_GetKeyName(code), KeyName(key));
  }
  EXPECT_EQ(KeyFromSdlKeycode(SDLK_KP_ENTER), Key::Unknown);
  EXPECT_EQ(KeyFromSdlKeycode(SDLK_UNKNOWN), Key::Unknown);
}

TEST(Key, NamesMatchIgnoringCaseOnly) {
  EXPECT_EQ(KeyFromName("left ctrl"), Key::LeftCtrl);
  EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
  EXPECT_EQ(KeyFromName("w"), Key::W);
  for (const char* bad : {"", "LeftCtrl", "Left  Ctrl", "Spacebar", "F13", " W", "Ctrl"})
    EXPECT_EQ(KeyFromName(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace engine
