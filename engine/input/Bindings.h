#pragma once
#include <array>
#include <string_view>

#include "engine/input/Key.h"

namespace engine {

// The keys and mouse button behind a named button (engine-internal, shared by Input and
// TouchControls).
struct NamedButton {
  std::string_view name;
  std::array<Key, 2> keys;  // Key::Unknown where unused
  int mouseButton;          // -1: none
};

// A named axis made of keys: -1 while a negative key is held, +1 for a positive one, 0 for both.
struct KeyAxis {
  std::string_view name;
  std::array<Key, 2> negative;
  std::array<Key, 2> positive;
};

inline constexpr std::array<NamedButton, 4> kNamedButtons{{
    {"Jump", {Key::Space, Key::Unknown}, -1},
    {"Fire1", {Key::LeftCtrl, Key::Unknown}, 0},
    {"Crouch", {Key::C, Key::Unknown}, -1},
    {"Switch Weapon", {Key::Q, Key::Unknown}, -1},
}};

inline constexpr std::array<KeyAxis, 2> kKeyAxes{{
    {"Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}},
    {"Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}},
}};

inline const NamedButton* FindNamedButton(std::string_view name) {
  for (const NamedButton& b : kNamedButtons)
    if (b.name == name) return &b;
  return nullptr;
}

inline const KeyAxis* FindKeyAxis(std::string_view name) {
  for (const KeyAxis& a : kKeyAxes)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace engine
