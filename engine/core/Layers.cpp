#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {
namespace {
// The one table of layer names; empty entries are free for the project.
constexpr std::array<std::string_view, kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player",
};
}  // namespace

int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view LayerToName(int layer) { return layer >= 0 && layer < kCount ? kNames[layer] : std::string_view(); }

}  // namespace engine::Layers
