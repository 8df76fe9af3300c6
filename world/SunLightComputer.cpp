#include "world/SunLightComputer.h"

#include "world/LightComputerUtils.h"
#include "world/LightFlood.h"
#include "world/Map.h"

namespace world {

std::vector<Vector3i> SunLightComputer::list_;
std::vector<Vector3i> SunLightComputer::relight_;

void SunLightComputer::ComputeRayAtPosition(Map& map, int32_t x, int32_t z) {
  map.GetSunLightmap().SetSunHeight(map.GetMaxY(x, z) + 1, x, z);
}

void SunLightComputer::Scatter(Map& map, std::vector<Vector3i>& list) {
  LightFlood::Spread(map, map.GetSunLightmap(), list, [](const Vector3i&) { return true; });
}

void SunLightComputer::RemoveLight(Map& map, const Vector3i& pos) {
  list_.clear();
  list_.push_back(pos);
  RemoveLight(map, list_);
}

void SunLightComputer::RemoveLight(Map& map, std::vector<Vector3i>& list) {
  SunLightMap& sun = map.GetSunLightmap();
  for (const Vector3i& p : list) sun.SetLight(MAX_LIGHT, p);
  relight_.clear();
  LightFlood::Chunks<SunLightMap> chunks(map, sun);
  for (size_t i = 0; i < list.size(); ++i) {
    const Vector3i p = list[i];
    if (p.y < 0) continue;
    LightFlood::Around(chunks, p, [&](auto& cells) {
      const uint8_t old = cells.Light(Vector3i::zero);
      // Dark cells, often queued again, have nothing to take away.
      if (old <= MIN_LIGHT) return;
      if (cells.IsSunLight(Vector3i::zero)) {
        relight_.push_back(p);
        return;
      }
      cells.SetLight(MIN_LIGHT, Vector3i::zero);
      // A cell at 2 lit none of its neighbours but may be relit by one: it still looks for the brighter edge.
      for (const Vector3i& d : Vector3i::directions) {
        const BlockData cell = cells.Cell(d);
        if (cell.IsAlpha()) {
          const uint8_t light = cells.Light(d);
          if (light >= old)
            relight_.push_back(p + d);
          else if (light > MIN_LIGHT)
            list.push_back(p + d);
        }
        if (!cell.IsEmpty()) chunks.SetLightDirty(p + d);
      }
    });
  }
  Scatter(map, relight_);
}

void SunLightComputer::UpdateLight(Map& map, const Vector3i& pos) {
  list_.clear();
  for (const Vector3i& d : Vector3i::directions) list_.push_back(pos + d);
  // pos itself too: a see-through block removed there lets its unchanged light on with a loss of 1 instead of 2.
  list_.push_back(pos);
  Scatter(map, list_);
}

void SunLightComputer::RecomputeLightAtPosition(Map& map, const Vector3i& pos) {
  SunLightMap& sun = map.GetSunLightmap();
  const int32_t before = sun.GetSunHeight(pos.x, pos.z);
  ComputeRayAtPosition(map, pos.x, pos.z);
  const int32_t after = sun.GetSunHeight(pos.x, pos.z);
  if (after < before) {
    list_.clear();
    for (int32_t y = after; y <= before; ++y) {
      sun.SetLight(MIN_LIGHT, pos.x, y, pos.z);
      list_.emplace_back(pos.x, y, pos.z);
    }
    Scatter(map, list_);
  } else if (after > before) {
    list_.clear();
    for (int32_t y = before; y <= after; ++y) list_.emplace_back(pos.x, y, pos.z);
    RemoveLight(map, list_);
  } else if (!map.GetBlock(pos).IsEmpty()) {
    // Any block placed below the top takes light away, a see-through one too: light leaving it loses 2, not 1.
    RemoveLight(map, pos);
  } else {
    UpdateLight(map, pos);
  }
}

}  // namespace world
