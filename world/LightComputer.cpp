#include "world/LightComputer.h"

#include "world/LightComputerUtils.h"
#include "world/LightFlood.h"
#include "world/Map.h"

namespace world {

std::vector<Vector3i> LightComputer::list_;
std::vector<Vector3i> LightComputer::relight_;

void LightComputer::RecomputeLightAtPosition(Map& map, const Vector3i& pos) {
  const uint8_t old = map.GetLightmap().GetLight(pos);
  const uint8_t emit = map.GetBlock(pos).GetLight();
  // At equal levels too: light now leaves the cell through a block, losing 2 instead of 1.
  if (emit <= old) RemoveLight(map, pos);
  if (emit > MIN_LIGHT) Scatter(map, pos);
}

void LightComputer::Scatter(Map& map, const Vector3i& pos) {
  list_.clear();
  list_.push_back(pos);
  Scatter(map, list_);
}

void LightComputer::Scatter(Map& map, std::vector<Vector3i>& list) {
  LightMap& lightmap = map.GetLightmap();
  for (const Vector3i& p : list) {
    const uint8_t emit = map.GetBlock(p).GetLight();
    if (emit > MIN_LIGHT) lightmap.SetMaxLight(emit, p);
  }
  LightFlood::Spread(map, lightmap, list, [](const Vector3i&) { return true; });
}

void LightComputer::RemoveLight(Map& map, const Vector3i& pos) {
  list_.clear();
  list_.push_back(pos);
  RemoveLight(map, list_);
}

void LightComputer::RemoveLight(Map& map, std::vector<Vector3i>& list) {
  LightMap& lightmap = map.GetLightmap();
  for (const Vector3i& p : list) lightmap.SetLight(MAX_LIGHT, p);
  relight_.clear();
  LightFlood::Chunks<LightMap> chunks(map, lightmap);
  for (size_t i = 0; i < list.size(); ++i) {
    const Vector3i p = list[i];
    if (p.y < 0) continue;
    LightFlood::Around(chunks, p, [&](auto& cells) {
      const uint8_t old = cells.Light(Vector3i::zero);
      // Dark cells, often queued again, have nothing to take away.
      if (old <= MIN_LIGHT) return;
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
        if (cell.GetLight() > MIN_LIGHT) relight_.push_back(p + d);
        if (!cell.IsEmpty()) chunks.SetLightDirty(p + d);
      }
    });
  }
  Scatter(map, relight_);
}

}  // namespace world
