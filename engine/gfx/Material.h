#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/gfx/LiveList.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace engine {

// How a material's pixels meet what is behind them, and the order they are drawn in:
// opaque first, then cutout (alpha below the "_Cutoff" property, 0.5 unless set, is discarded),
// then the blended ones from back to front, neither of them writing depth: alpha-blended, and
// additive (colour × alpha added to what is behind, for glows and sparks).
enum class BlendMode { Opaque, Cutout, Alpha, Additive };

// A shader with its main texture and named properties, passed to the shader as uniforms of the
// same name. A uniform the material does not set reads 0 (float), white (vec4) or identity (mat4).
// Colours and vectors are one kind of property: SetColor and GetVector reach the same value.
class Material : public Object {
 public:
  using Property = std::variant<float, glm::vec4, glm::mat4>;

  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
  // A copy (say, to tint one object) has its own properties.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;
  ~Material() override;

  // Every material that exists, in no particular order: what the renderer prepares when a scene loads.
  static const std::vector<Material*>& All();

  // Reads a material file:
  //   {"shader": "Unlit", "texture": "textures/x.png", "blend": "opaque|cutout|alpha|additive",
  //    "properties": {"_Cutoff": 0.5, "_Color": [1, 0.5, 0.5, 1], "_Offset": [x, y, z], "_M": [16 numbers]}}
  // A number is a float, 3 or 4 numbers a vector (w = 1 when left out), 16 a matrix by columns.
  // Only "shader" is required. The name is the file's stem. Null after logging the file and field. Files longer
  // than kMaxFileBytes are refused unread.
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;
  static std::shared_ptr<Material> LoadFile(const std::string& path);
  // A material under the assets folder ("materials/Chunk.json"), loaded once and shared.
  static std::shared_ptr<Material> Load(const std::string& relative);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }

  // Getters give 0, (0, 0, 0, 0) or identity when the property is missing or of another kind.
  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  glm::vec4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
  void SetColor(std::string_view name, const glm::vec4& value) { SetVector(name, value); }
  glm::mat4 GetMatrix(std::string_view name) const;
  void SetMatrix(std::string_view name, const glm::mat4& value);
  const std::map<std::string, Property, std::less<>>& Properties() const { return properties_; }

 private:
  template <class T>
  T Get(std::string_view name, const T& fallback) const;
  void Set(std::string_view name, Property value);

  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::shared_ptr<Texture> mainTexture_;
  BlendMode blend_ = BlendMode::Opaque;
  std::map<std::string, Property, std::less<>> properties_;
  LiveList<Material>::Slot slot_;
};

}  // namespace engine
