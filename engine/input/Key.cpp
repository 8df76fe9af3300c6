/*
 * Translates between Key values, their names and SDL keycodes, with one constant table behind all
 * three lookups. A key's enum value is its row number, so going from key to name is a plain index,
 * while names and keycodes are found by scanning the rows. A compile-time check holds the table to
 * the enum's order, which that index relies on.
 */
#include "engine/input/Key.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

struct KeyInfo {
  Key key;
  std::string_view name;
  // A plain int, like the parameter of KeyFromSdlKeycode, so Key.h needs no SDL header.
  int sdlKeycode;
};

// Indexed by Key; the one place that knows names and SDL codes.
// clang-format off
constexpr std::array<KeyInfo, kKeyCount> kKeys{{
    {Key::Unknown, "", SDLK_UNKNOWN},
    {Key::A, "A", SDLK_a}, {Key::B, "B", SDLK_b}, {Key::C, "C", SDLK_c}, {Key::D, "D", SDLK_d},
    {Key::E, "E", SDLK_e}, {Key::F, "F", SDLK_f}, {Key::G, "G", SDLK_g}, {Key::H, "H", SDLK_h},
    {Key::I, "I", SDLK_i}, {Key::J, "J", SDLK_j}, {Key::K, "K", SDLK_k}, {Key::L, "L", SDLK_l},
    {Key::M, "M", SDLK_m}, {Key::N, "N", SDLK_n}, {Key::O, "O", SDLK_o}, {Key::P, "P", SDLK_p},
    {Key::Q, "Q", SDLK_q}, {Key::R, "R", SDLK_r}, {Key::S, "S", SDLK_s}, {Key::T, "T", SDLK_t},
    {Key::U, "U", SDLK_u}, {Key::V, "V", SDLK_v}, {Key::W, "W", SDLK_w}, {Key::X, "X", SDLK_x},
    {Key::Y, "Y", SDLK_y}, {Key::Z, "Z", SDLK_z},
    {Key::Digit0, "0", SDLK_0}, {Key::Digit1, "1", SDLK_1}, {Key::Digit2, "2", SDLK_2},
    {Key::Digit3, "3", SDLK_3}, {Key::Digit4, "4", SDLK_4}, {Key::Digit5, "5", SDLK_5},
    {Key::Digit6, "6", SDLK_6}, {Key::Digit7, "7", SDLK_7}, {Key::Digit8, "8", SDLK_8},
    {Key::Digit9, "9", SDLK_9},
    {Key::Space, "Space", SDLK_SPACE}, {Key::Escape, "Escape", SDLK_ESCAPE}, {Key::Tab, "Tab", SDLK_TAB},
    {Key::Return, "Return", SDLK_RETURN}, {Key::Backspace, "Backspace", SDLK_BACKSPACE},
    {Key::Delete, "Delete", SDLK_DELETE}, {Key::Insert, "Insert", SDLK_INSERT}, {Key::Home, "Home", SDLK_HOME},
    {Key::End, "End", SDLK_END}, {Key::PageUp, "PageUp", SDLK_PAGEUP}, {Key::PageDown, "PageDown", SDLK_PAGEDOWN},
    {Key::Up, "Up", SDLK_UP}, {Key::Down, "Down", SDLK_DOWN}, {Key::Left, "Left", SDLK_LEFT},
    {Key::Right, "Right", SDLK_RIGHT},
    {Key::LeftShift, "Left Shift", SDLK_LSHIFT}, {Key::RightShift, "Right Shift", SDLK_RSHIFT},
    {Key::LeftCtrl, "Left Ctrl", SDLK_LCTRL}, {Key::RightCtrl, "Right Ctrl", SDLK_RCTRL},
    {Key::LeftAlt, "Left Alt", SDLK_LALT}, {Key::RightAlt, "Right Alt", SDLK_RALT},
    {Key::F1, "F1", SDLK_F1}, {Key::F2, "F2", SDLK_F2}, {Key::F3, "F3", SDLK_F3}, {Key::F4, "F4", SDLK_F4},
    {Key::F5, "F5", SDLK_F5}, {Key::F6, "F6", SDLK_F6}, {Key::F7, "F7", SDLK_F7}, {Key::F8, "F8", SDLK_F8},
    {Key::F9, "F9", SDLK_F9}, {Key::F10, "F10", SDLK_F10}, {Key::F11, "F11", SDLK_F11},
    {Key::F12, "F12", SDLK_F12},
}};
// clang-format on

constexpr bool TableInEnumOrder() {
  // A row left out at the end is caught too: without F12, row 69 would be value-initialised to
  // Key::Unknown, and 0 is not 69.
  for (int i = 0; i < kKeyCount; ++i)
    if (static_cast<int>(kKeys[i].key) != i) return false;
  return true;
}
static_assert(TableInEnumOrder());

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  // Lengths must match as well: "left ctrl" finds "Left Ctrl", "LeftCtrl" does not.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // Refused before the scan, so an empty name can never name a key.
  if (name.empty()) return std::nullopt;
  for (const KeyInfo& info : kKeys)
    if (EqualIgnoringCase(info.name, name)) return info.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const int index = static_cast<int>(key);
  // The range check covers a Key cast from a stray integer, which gets an empty view instead of a
  // read outside the table.
  return index >= 0 && index < kKeyCount ? kKeys[index].name : std::string_view{};
}

Key KeyFromSdlKeycode(int keycode) {
  if (keycode == SDLK_UNKNOWN) return Key::Unknown;
  // Scanned, not indexed: SDL gives keys without a character codes with a high bit set, far too
  // sparse for an array.
  for (const KeyInfo& info : kKeys)
    if (info.sdlKeycode == keycode) return info.key;
  return Key::Unknown;
}

}  // namespace engine
