#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/gfx/GeneratedMesh.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class Texture;

// Where new particles start and which way they fly.
enum class EmissionShape {
  Cone,    // from a disc of `radius` across the object's forward, within `angle` degrees of forward
  Sphere,  // from a ball of `radius`, outward from its centre (any way from the centre itself)
};

// How the particles' colour meets what is behind them.
enum class ParticleBlend { Alpha, Additive };

// Camera-facing quads emitted from the object and simulated in world space with game time (a pause
// freezes them); a moving object leaves its particles where they were emitted. Each particle flies
// at startSpeed along the shape's direction, falls with gravity × 9.81 m/s², and fades linearly from
// startColor to endColor over its lifetime. Emission runs for `duration` seconds (a looping system
// starts over, bursting again): burstCount particles at its start and `rate` per second, never more
// than maxParticles alive. With playOnAwake the effect replays from the start each time the object
// becomes active, so a pooled effect is reused by switching its object off and on; becoming inactive
// clears it. All particles of a system are one draw, depth-tested without writing depth.
class ParticleSystem : public GeneratedMesh {
 public:
  float duration = 1.0f;  // seconds
  bool looping = false;
  bool playOnAwake = true;
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 5.0f;     // m/s
  float startSize = 0.2f;      // the quad's side, m
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;  // × 9.81 m/s² down
  float rate = 10.0f;    // particles per second
  int burstCount = 0;    // at the start of each emission cycle
  int maxParticles = 1000;
  EmissionShape shape = EmissionShape::Cone;
  float angle = 25.0f;  // the cone's half-angle, degrees
  float radius = 0.0f;
  std::shared_ptr<Texture> texture;  // null: a soft round spot
  ParticleBlend blend = ParticleBlend::Alpha;

  ParticleSystem() = default;
  // A copy starts stopped and empty, with the same settings.
  ParticleSystem(const ParticleSystem& other);

  static FieldTable Fields();

  // Starts emitting from the beginning of the cycle; particles alive go on.
  void Play();
  // Ends emission; the particles alive live out their lifetimes.
  void Stop();
  // Removes every particle alive.
  void Clear();
  // Emits `count` particles now (within maxParticles), playing or not.
  void Emit(int count);
  // Emitting, or particles are still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  // The colour of a particle `age / lifetime` of the way through its life.
  glm::vec4 ColorAt(float lifeFraction) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Mesh* CurrentMesh() override;
  Material* CurrentMaterial() override;
  glm::mat4 ModelMatrix() const override { return glm::mat4(1.0f); }

 private:
  void Advance(float delta);
  void EmitDue(float delta);
  Particle NewParticle() const;
  void BuildMesh();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;  // seconds into the emission cycle
  float emitCarry_ = 0.0f;  // the fraction of a particle owed by rate emission
  bool burstDue_ = false;
  bool meshDirty_ = true;
  Mesh mesh_;
  std::shared_ptr<Material> material_;
  const Texture* materialTexture_ = nullptr;  // what material_ was made for
  ParticleBlend materialBlend_ = ParticleBlend::Alpha;
};

}  // namespace engine
