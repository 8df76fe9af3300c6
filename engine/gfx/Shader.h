#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A GLSL vertex and fragment program. Sources carry no #version line: the GL backend prepends
// "#version 330 core" on desktop GL and "#version 300 es" with a default float precision on GLES,
// so every shader must stay valid GLSL ES 3.00. Vertex inputs use fixed locations:
//   layout(location = 0) in vec3 inPosition;  1: vec2 inUv;  2: vec3 inNormal;  3: vec4 inColor;
// Uniforms the renderer sets: mat4 _Model, _View, _Projection; sampler2D _MainTex; float _Time
// (game seconds); vec4 _AmbientLight (the scene's); vec4 _LightDirection and _LightColor (the
// first live Light, see Light.h); float _Cutoff (alpha below it is discarded by
// cutout shaders); and every material property of the same name.
class Shader : public Object {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
  ~Shader() override;

  // Reads NAME.vert and NAME.frag from `folder`; a variant BASE.VARIANT shares BASE.vert and has its own
  // BASE.VARIANT.frag. Null after logging which file cannot be read (missing, a folder, or larger than a
  // source can be).
  static std::shared_ptr<Shader> LoadFiles(const std::string& folder, const std::string& name);
  // The shader of that name from assets/shaders/, loaded once and shared.
  static std::shared_ptr<Shader> Load(const std::string& name);

  const std::string& Name() const { return name_; }
  const std::string& VertexSource() const { return vertexSource_; }
  const std::string& FragmentSource() const { return fragmentSource_; }

  // Engine-internal, for the GL backend: the linked program, compiled on first use; 0 while no
  // context exists or when compiling failed (logged once, with the shader's name and the
  // driver's message).
  unsigned GlProgram();
  struct Uniform {
    std::string name;
    unsigned type = 0;  // GL type enum
    int location = -1;
  };
  // The program's active uniforms, once it is linked.
  const std::vector<Uniform>& GlUniforms() const { return uniforms_; }
  // Location of a uniform, -1 when the program has none of that name.
  int GlLocation(const std::string& uniform) const;
  // Bit n: the linked program reads the vertex input at location n.
  unsigned GlInputs() const { return inputs_; }

 private:
  unsigned Compile(unsigned stage, const std::string& source, const char* stageName);

  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  unsigned generation_ = 0;
  unsigned program_ = 0;
  bool failed_ = false;
  std::vector<Uniform> uniforms_;
  unsigned inputs_ = 0;
};

}  // namespace engine
