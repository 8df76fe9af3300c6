/*
 * Animates a water material each frame by writing an offset vector and two texture matrices
 * computed from the clock.
 */
#include "game/menu/WaterSimple.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"

namespace game {
namespace {
glm::mat4 WaveMatrix(glm::vec2 offset, glm::vec3 scale) {
  return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)), scale);
}
}  // namespace

void WaterSimple::Update() {
  const auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || renderer->materials.empty() || !renderer->materials[0]) return;
  engine::Material& material = *renderer->materials[0];
  const float waveScale = material.GetFloat("_WaveScale");
  if (waveScale == 0.0f) return;
  const glm::vec4 drift = material.GetVector("WaveSpeed") * (waveScale * engine::Time::Now() / 20.0f);
  // Keeps the fractional part, in 0 to 1, so offsets stay small however long the game runs. Speed
  // 2, wave scale 0.5 and 30 seconds give a drift of 1.5 and an offset of 0.5; a drift of -0.25
  // gives 0.75.
  const glm::vec4 offset = drift - glm::floor(drift);
  material.SetVector("_WaveOffset", offset);
  const glm::vec3 scale(1.0f / waveScale, 1.0f / waveScale, 1.0f);
  material.SetMatrix("_WaveMatrix", WaveMatrix({offset.x, offset.y}, scale));
  // The second layer uses the other two offset components and 0.45 of the first layer's scale.
  material.SetMatrix("_WaveMatrix2", WaveMatrix({offset.z, offset.w}, scale * 0.45f));
}

}  // namespace game
