#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The 32 layers a scene object may be on. Their names sit in one table in Layers.cpp: the engine's
// own (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI") and the project's.
namespace Layers {
constexpr int kCount = 32;
constexpr int kIgnoreRaycast = 2;  // casts skip it unless their mask names it
// The layer of that name, or -1 when no layer has it.
int NameToLayer(std::string_view name);
// The layer's name; empty for an unnamed layer or a number outside 0…31.
std::string_view LayerToName(int layer);
}  // namespace Layers

// A set of layers, bit n for layer n. Converts to a plain 32-bit mask.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t mask) : value(mask) {}
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < Layers::kCount && (value >> layer) & 1u; }
};

}  // namespace engine
