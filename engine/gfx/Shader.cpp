/*
 * Reads GLSL source pairs and turns them into a linked GL program on first demand. Loading touches
 * no GL, so a Shader can exist before any context does. GlProgram compiles, links and then records
 * the active uniforms and vertex inputs, so GlLocation and GlInputs have real answers only after
 * it has succeeded. Both a finished program and a failure are remembered until the context
 * generation changes, when the next call builds again.
 */
#include "engine/gfx/Shader.h"

#include <epoxy/gl.h>

#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/GlContext.h"

namespace engine {
namespace {
constexpr size_t kMaxSourceBytes = size_t{256} << 10;

// "#line 1" keeps the driver's line numbers those of the file.
std::string Preamble() {
  // GLSL accepts #version only ahead of all other code, so this text must come first. GLSL ES
  // fragment shaders have no default float precision, hence the extra line there.
  return epoxy_is_desktop_gl() ? "#version 330 core\n#line 1\n" : "#version 300 es\nprecision highp float;\n#line 1\n";
}

std::string InfoLog(unsigned object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing NUL, which the loop below strips together with
  // trailing newlines. With no log it is 0, and the single NUL ends up as an empty string.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}
}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

// The generation goes along because a program name means something only in the context that
// created it.
Shader::~Shader() { gl::DeleteProgram(generation_, program_); }

std::shared_ptr<Shader> Shader::LoadFiles(const std::string& folder, const std::string& name) {
  std::string vertex, fragment;
  // "Lit.Fog" reads Lit.vert and Lit.Fog.frag. Without a dot, find returns npos and substr keeps
  // the whole name.
  const std::string vertexName = name.substr(0, name.find('.'));
  for (auto [file, text] : {std::pair{vertexName + ".vert", &vertex}, std::pair{name + ".frag", &fragment}}) {
    std::string error;
    std::optional<std::string> source = File::Read(Cat(folder, "/", file), kMaxSourceBytes, error);
    if (!source) {
      Log::Error(Cat("Shader ", name, ": ", error));
      return nullptr;
    }
    *text = std::move(*source);
  }
  return std::make_shared<Shader>(name, std::move(vertex), std::move(fragment));
}

std::shared_ptr<Shader> Shader::Load(const std::string& name) {
  RegisterGfxAssetLoaders();
  return Assets::Load<Shader>("shaders/" + name);
}

unsigned Shader::Compile(unsigned stage, const std::string& source, const char* stageName) {
  const unsigned shader = glCreateShader(stage);
  const std::string full = Preamble() + source;
  // Points into `full`, which must stay alive until glShaderSource has copied the text.
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  Log::Error(Cat("Shader ", name_, ": the ", stageName, " shader does not compile: ", InfoLog(shader, false)));
  glDeleteShader(shader);
  return 0;
}

unsigned Shader::GlProgram() {
  const unsigned generation = gl::Generation();
  if (generation == 0) return 0;
  // The old name is forgotten, not deleted: in the new context the same number may belong to
  // another object. Clearing failed_ gives a shader that failed before another try.
  if (generation_ != generation) {  // the old context is gone with its names
    generation_ = generation;
    program_ = 0;
    failed_ = false;
    uniforms_.clear();
  }
  // A failed build also stops here, so a broken shader is neither recompiled nor logged again at
  // every draw.
  if (program_ || failed_) return program_;
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource_, "vertex");
  const unsigned fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource_, "fragment") : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    failed_ = true;
    return 0;
  }
  const unsigned program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes away with the program, so both can be
  // released here whether or not the link succeeded.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error(Cat("Shader ", name_, ": the program does not link: ", InfoLog(program, true)));
    glDeleteProgram(program);
    failed_ = true;
    return 0;
  }
  program_ = program;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    std::string uniformName(buffer, static_cast<size_t>(length));
    // Stays -1 for an active uniform without a location of its own, such as a member of a uniform
    // block.
    const GLint location = glGetUniformLocation(program, uniformName.c_str());
    uniforms_.push_back({std::move(uniformName), type, location});
  }
  inputs_ = 0;
  glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    const GLint location = glGetAttribLocation(program, buffer);
    // Built-in inputs such as gl_VertexID have location -1, and shifting a 32-bit value by 32 or
    // more is undefined. Inputs at locations 0 and 2 give 1 | 4 = 5, the same bits as
    // Mesh::kPositions | Mesh::kNormals.
    if (location >= 0 && location < 32) inputs_ |= 1u << location;
  }
  return program_;
}

// A linear search by exact name; before a successful link the list is empty and the answer is -1.
int Shader::GlLocation(const std::string& uniform) const {
  for (const Uniform& u : uniforms_)
    if (u.name == uniform) return u.location;
  return -1;
}

}  // namespace engine
