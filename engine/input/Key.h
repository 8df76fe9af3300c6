#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys a desktop game reads. Names follow SDL's key names ("W", "Space", "Left Ctrl").
// clang-format off
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Tab, Return, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

// The key of a name, ignoring case as SDL does; nullopt for a name that names no key.
std::optional<Key> KeyFromName(std::string_view name);
// The SDL name of a key; "" for Key::Unknown.
std::string_view KeyName(Key key);
// For the platform layer: the key of an SDL keycode (SDL_Keycode), Unknown when not listed.
Key KeyFromSdlKeycode(int keycode);

}  // namespace engine
