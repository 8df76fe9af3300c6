/*
 * Simulates particles in world space and turns them into a single mesh of quads. Each Update first
 * moves and retires the living particles, then emits the ones now due, so a new particle isn't
 * moved until the next Update. Whatever alters the particles sets meshDirty_, and the mesh is
 * rebuilt only when CurrentMesh is called. Play and Stop control emission alone, while Clear
 * removes what is alive.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr int kSpotSide = 32;
constexpr int kMaxCount = 100000;

// White with an alpha that falls smoothly from the centre to nothing at the edge.
std::shared_ptr<Texture> SoftSpot() {
  // Built on the first call and then shared by the systems that have no texture of their own.
  static const std::shared_ptr<Texture> spot = [] {
    std::vector<Color32> pixels(kSpotSide * kSpotSide);
    for (int y = 0; y < kSpotSide; ++y)
      for (int x = 0; x < kSpotSide; ++x) {
        // Maps pixel centres to -1..1: column 0 lands at about -0.97 and column 31 at 0.97.
        const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (kSpotSide * 0.5f) - 1.0f;
        const float fade = 1.0f - std::min(glm::length(p), 1.0f);
        pixels[y * kSpotSide + x] = Color32::FromVec4({1.0f, 1.0f, 1.0f, fade * fade * (3.0f - 2.0f * fade)});
      }
    auto texture = std::make_shared<Texture>(kSpotSide, kSpotSide, std::move(pixels));
    texture->SetWrap(WrapMode::Clamp);
    return texture;
  }();
  return spot;
}

// Uniform over the sphere's surface.
glm::vec3 RandomDirection() {
  // Slices of a sphere with equal height have equal area, so a uniform z gives an even spread. The
  // max below keeps rounding from putting a negative number under the root.
  const float z = Random::Range(-1.0f, 1.0f);
  const float phi = Random::Range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

// Takes over the settings but not the living particles, the emission progress or the cached
// material, so a copy doesn't continue the original's effect.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : GeneratedMesh(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      endColor(other.endColor),
      gravity(other.gravity),
      rate(other.rate),
      burstCount(other.burstCount),
      maxParticles(other.maxParticles),
      shape(other.shape),
      angle(other.angle),
      radius(other.radius),
      texture(other.texture),
      blend(other.blend) {}

FieldTable ParticleSystem::Fields() {
  return FieldTable()
      .Add("duration", &ParticleSystem::duration, 0.001, 1.0e6)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("startLifetime", &ParticleSystem::startLifetime, 0.0, 1.0e6)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize, 0.0, 1.0e6)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("endColor", &ParticleSystem::endColor)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("rate", &ParticleSystem::rate, 0.0, 1.0e6)
      .Add("burstCount", &ParticleSystem::burstCount, 0, kMaxCount)
      .Add("maxParticles", &ParticleSystem::maxParticles, 0, kMaxCount)
      .AddEnum("shape", &ParticleSystem::shape, {{"Cone", EmissionShape::Cone}, {"Sphere", EmissionShape::Sphere}})
      .Add("angle", &ParticleSystem::angle, 0.0, 180.0)
      .Add("radius", &ParticleSystem::radius, 0.0, 1.0e6)
      .Add("texture", &ParticleSystem::texture)
      .AddEnum("blend", &ParticleSystem::blend,
               {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}})
      .AddOperation("Play", &ParticleSystem::Play)
      .AddOperation("Stop", &ParticleSystem::Stop)
      .AddOperation("Clear", &ParticleSystem::Clear);
}

// Restarts the cycle and makes a burst due even when already playing; living particles stay. The
// burst itself waits for the next Update.
void ParticleSystem::Play() {
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  burstDue_ = true;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  burstDue_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
  meshDirty_ = true;
}

void ParticleSystem::Emit(int count) {
  // Particles beyond the limit are dropped, not postponed: with 95 alive and a limit of 100,
  // Emit(10) adds 5. The max covers a limit lowered below the current count.
  const int room = std::max(0, maxParticles - ParticleCount());
  for (int i = std::min(count, room); i > 0; --i) particles_.push_back(NewParticle());
  if (count > 0) meshDirty_ = true;
}

glm::vec4 ParticleSystem::ColorAt(float lifeFraction) const {
  return glm::mix(startColor, endColor, std::clamp(lifeFraction, 0.0f, 1.0f));
}

void ParticleSystem::OnEnable() {
  GeneratedMesh::OnEnable();
  if (!playOnAwake) return;
  // Enabling starts from an empty system; without playOnAwake nothing is emitted until Play or
  // Emit is called.
  Clear();
  Play();
}

void ParticleSystem::OnDisable() {
  GeneratedMesh::OnDisable();
  Stop();
  Clear();
}

void ParticleSystem::Update() {
  const float delta = Time::Delta();
  Advance(delta);
  if (emitting_) EmitDue(delta);
}

void ParticleSystem::Advance(float delta) {
  // With nothing alive the mesh stays as it is. When the last particle dies, the pass that removes
  // it still marks the mesh, so it is rebuilt empty.
  if (particles_.empty()) return;
  const glm::vec3 fall(0.0f, -kGravity * gravity * delta, 0.0f);
  for (Particle& p : particles_) {
    p.age += delta;
    // Velocity changes before position, so each move already includes this frame's gravity.
    p.velocity += fall;
    p.position += p.velocity * delta;
  }
  // A particle with zero lifetime still exists from its emission until the next Update.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  meshDirty_ = true;
}

void ParticleSystem::EmitDue(float delta) {
  if (burstDue_) {
    burstDue_ = false;
    Emit(burstCount);
  }
  // A system that ends this frame emits only for the part of the frame before its end.
  const float emitting = looping ? delta : std::clamp(duration - cycleTime_, 0.0f, delta);
  // The carry keeps fractions between frames. At a rate of 30 and 0.02 s per frame it reaches 0.6
  // and emits nothing, then 1.2, which emits one and leaves 0.2.
  emitCarry_ += rate * emitting;
  const int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
  cycleTime_ += delta;
  if (cycleTime_ < duration) return;
  if (!looping) {
    emitting_ = false;
    return;
  }
  // The overshoot goes into the next cycle: 1.25 s with a duration of 1 continues at 0.25. However
  // many cycles a long frame spans, it adds one burst here. The zero check avoids fmod by zero,
  // which gives NaN.
  cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
  Emit(burstCount);
}

ParticleSystem::Particle ParticleSystem::NewParticle() const {
  glm::vec3 offset, direction;
  if (shape == EmissionShape::Cone) {
    // Uniform over the cone's cap of directions, and over the disc it starts from.
    const float cosTheta = Random::Range(std::cos(glm::radians(angle)), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, glm::two_pi<float>());
    direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    // The area of a disc grows with the square of the radius, so the root evens out the spread:
    // half the particles start beyond about 0.71 of the radius.
    const float r = radius * std::sqrt(Random::Value());
    const float around = Random::Range(0.0f, glm::two_pi<float>());
    offset = {r * std::cos(around), r * std::sin(around), 0.0f};
  } else {
    direction = RandomDirection();
    // The cube root does the same for the volume of a ball, where half start beyond about 0.79 of
    // the radius.
    offset = direction * (radius * std::cbrt(Random::Value()));
  }
  const Transform& t = transform();
  // Position and velocity are stored in world space, so particles already emitted don't follow the
  // system when it moves. TransformDirection only rotates, so the transform's scale changes
  // neither radius nor speed.
  return {t.Position() + t.TransformDirection(offset), t.TransformDirection(direction) * startSpeed, 0.0f,
          startLifetime};
}

Mesh* ParticleSystem::CurrentMesh() {
  if (meshDirty_) BuildMesh();
  return &mesh_;
}

void ParticleSystem::BuildMesh() {
  meshDirty_ = false;
  MeshStreams s = mesh_.TakeStreams();  // refilled in place: the streams' storage is reused
  const size_t n = particles_.size();
  s.positions.resize(4 * n);
  s.uv.resize(4 * n);
  s.normals.resize(4 * n);
  s.colors.resize(4 * n);
  s.subMeshes.resize(1);
  std::vector<uint32_t>& indices = s.subMeshes[0];
  indices.resize(6 * n);
  const float h = startSize * 0.5f;
  // Corners clockwise as the camera sees them; the shader turns the offsets to face it.
  const glm::vec3 corners[4] = {{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}};
  const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Bounds bounds;
  // Starting from a real particle keeps the world origin out of the box when all particles are far
  // from it.
  if (n > 0) bounds.min = bounds.max = particles_[0].position;
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    // A zero lifetime counts as fully aged, which avoids dividing by zero and shows endColor.
    const Color32 color = Color32::FromVec4(ColorAt(p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f));
    for (size_t c = 0; c < 4; ++c) {
      // All four vertices sit at the particle's centre; the normal stream carries the corner
      // offsets instead of surface normals.
      s.positions[4 * i + c] = p.position;
      s.uv[4 * i + c] = uvs[c];
      s.normals[4 * i + c] = corners[c];
      s.colors[4 * i + c] = color;
    }
    // Particle 2 owns vertices 8 to 11, so its triangles are 8, 9, 10 and 8, 10, 11.
    for (size_t k = 0; k < 6; ++k) indices[6 * i + k] = static_cast<uint32_t>(4 * i + kQuad[k]);
    bounds.min = glm::min(bounds.min, p.position);
    bounds.max = glm::max(bounds.max, p.position);
  }
  // A quad turned to face any camera reaches at most half its diagonal from its centre.
  const glm::vec3 reach(h * glm::root_two<float>());
  // With a startSize of 2, h is 1 and the box grows by about 1.41 on each side.
  bounds.min -= reach;
  bounds.max += reach;
  mesh_.SetVertices(std::move(s.positions), bounds);
  mesh_.SetUv(std::move(s.uv));
  mesh_.SetNormals(std::move(s.normals));
  mesh_.SetColors(std::move(s.colors));
  mesh_.SetTriangles(std::move(indices));
}

Material* ParticleSystem::CurrentMaterial() {
  // The material is kept until the texture or blend differs from what it was built with.
  // materialTexture_ holds the field's own pointer, null when SoftSpot stands in, so the default
  // texture doesn't cause a rebuild on each call.
  if (!material_ || materialTexture_ != texture.get() || materialBlend_ != blend) {
    material_ = std::make_shared<Material>(Shader::Load("Billboard"), "Particles");
    material_->SetMainTexture(texture ? texture : SoftSpot());
    material_->SetBlend(blend == ParticleBlend::Additive ? BlendMode::Additive : BlendMode::Alpha);
    materialTexture_ = texture.get();
    materialBlend_ = blend;
  }
  return material_.get();
}

}  // namespace engine
