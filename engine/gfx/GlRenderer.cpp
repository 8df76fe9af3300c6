/*
 * Draws each frame by sorting the cameras by depth and, for each one, collecting the meshes in its
 * view, sorting them and drawing them one by one. SceneChanged sends every material through the
 * same drawing path with a triangle of no area. Both run between BeginDrawing, which sets the GL
 * state they rely on, and EndDrawing, which undoes what later drawing could trip over. The current
 * program and material are remembered between draws so that their uniforms are sent only on a
 * change; this memory must be reset whenever the view changes or the program is unbound. The
 * finished frame can be read back as pixels or written as a PNG.
 */
#include "engine/gfx/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "engine/core/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GeneratedMesh.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {
constexpr float kDefaultCutoff = 0.5f;
// Uniforms the renderer sets itself; material properties fill the others.
constexpr std::array<const char*, 9> kStandardUniforms = {"_Model",      "_View",         "_Projection",
                                                          "_MainTex",    "_AmbientLight", "_LightDirection",
                                                          "_LightColor", "_Time",         "_Cutoff"};

// Compares the text, not the pointers, since the name comes from the shader's uniform list.
bool IsStandard(const std::string& name) {
  return std::find_if(kStandardUniforms.begin(), kStandardUniforms.end(), [&](const char* s) { return name == s; }) !=
         kStandardUniforms.end();
}

using Planes = std::array<glm::vec4, 6>;

// The frustum's planes (normals inward) from a GL view-projection matrix.
Planes FrustumPlanes(const glm::mat4& m) {
  // After the transpose t[i] is row i of the matrix, as glm indexes by column. A point is inside
  // when -w <= x <= w, which gives row 3 + row 0 >= 0 and row 3 - row 0 >= 0, and likewise for y
  // and z. The planes are not normalised, which is enough for a test of the sign.
  const glm::mat4 t = glm::transpose(m);
  return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

// Tests a box, given by its centre and half size, against each plane. The dot product with abs(n)
// is how far the box reaches towards the inside: for the plane x + 1 >= 0, a centre at x = -3 and
// a half size of 1 give -3 + 1 + 1 = -1, so the box is out. A box beyond a corner of the frustum
// can pass every plane and is then drawn needlessly, but a visible one is not dropped.
bool Outside(const Planes& planes, const glm::vec3& center, const glm::vec3& extent) {
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    if (glm::dot(n, center) + p.w + glm::dot(glm::abs(n), extent) < 0.0f) return true;
  }
  return false;
}

// Blended materials still test depth but do not write it, so one does not hide another that is
// drawn after it. The other branch must turn depth writing back on, as the state persists between
// draws.
void ApplyBlend(BlendMode blend) {
  if (blend == BlendMode::Alpha || blend == BlendMode::Additive) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

// Three copies of one vertex, with every stream a shader may read.
std::unique_ptr<Mesh> PointTriangle() {
  // The vertices must be set first: the other setters check their sizes and indices against the
  // vertex count.
  auto mesh = std::make_unique<Mesh>();
  mesh->SetVertices(std::vector<glm::vec3>(3, glm::vec3(0.0f)));
  mesh->SetUv(std::vector<glm::vec2>(3, glm::vec2(0.0f)));
  mesh->SetNormals(std::vector<glm::vec3>(3, glm::vec3(0.0f, 1.0f, 0.0f)));
  mesh->SetColors(std::vector<Color32>(3, Color32{255, 255, 255, 255}));
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

// Alpha and additive share the queue that is sorted far to near.
BlendMode Queue(BlendMode blend) { return blend == BlendMode::Additive ? BlendMode::Alpha : blend; }

// An opaque material gets 0 even if it has a "_Cutoff" property, so no alpha falls below the
// threshold. A cutout one without the property gets 0.5, and a blended one 0.
float Cutoff(const Material& m) {
  if (m.Blend() == BlendMode::Opaque) return 0.0f;
  if (m.HasProperty("_Cutoff")) return m.GetFloat("_Cutoff");
  return m.Blend() == BlendMode::Cutout ? kDefaultCutoff : 0.0f;
}
}  // namespace

GlRenderer::GlRenderer(Window& window)
    : window_(window),
      white_(std::make_shared<Texture>(1, 1, std::vector<Color32>{Color32{255, 255, 255, 255}})),
      pointTriangle_(PointTriangle()) {
  RegisterGfxAssetLoaders();
  // Gives Screen the window's size before the first frame; BeginDrawing refreshes it afterwards.
  Screen::SetSize(window_.Size());
}

GlRenderer::~GlRenderer() { Screen::SetSize({0, 0}); }

void GlRenderer::Render() {
  // Counting restarts here, so the draws and uploads made by SceneChanged since the last frame are
  // left out of the statistics.
  gl::FrameCounters() = {};
  // Raised before drawing, so that the number passed to SetDrawn is the one reported in stats_.
  ++frame_;
  BeginDrawing();

  // A copy, because the sort must not reorder the camera list itself. Cameras of equal depth keep
  // their order in it, and a later camera draws over an earlier one.
  std::vector<Camera*> cameras = Camera::All();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {  // a defined frame rather than whatever the buffer held
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) DrawCamera(*camera);
  EndDrawing();
  const gl::Counters& counters = gl::FrameCounters();
  stats_ = {static_cast<int>(cameras.size()), counters.drawCalls, counters.triangles, counters.uploadedBytes, frame_};
}

// Drivers compile a program's code for the draw state at its first draw, which costs milliseconds: one draw of no
// area with each material, in the state of a frame, pays that here.
void GlRenderer::SceneChanged() {
  const unsigned generation = gl::Generation();
  if (generation == 0) return;
  // Program names belong to one GL context. After a new one is made the same number can mean
  // another program, so every material has to be prepared again.
  if (preparedGeneration_ != generation) {
    preparedGeneration_ = generation;
    prepared_.clear();
  }
  BeginDrawing();
  // Forgetting the last program and material makes Draw bind and send everything again; EndDrawing
  // has left no program bound.
  program_ = 0;
  material_ = nullptr;
  const glm::mat4 identity(1.0f);
  for (Material* material : Material::All()) {
    const std::shared_ptr<Shader>& shader = material->GetShader();
    // The insertion fails for a pair already prepared, so a repeated call draws only what is new.
    // A material given another shader forms a new pair and is drawn again.
    if (!shader || !prepared_.emplace(material->GetInstanceID(), shader->GlProgram()).second) continue;
    // The blend mode is part of the state a driver compiles for, so it has to match the one used
    // in a frame.
    ApplyBlend(material->Blend());
    Draw({pointTriangle_.get(), 0, material, identity, 0.0f}, identity, identity);
  }
  EndDrawing();
}

// Sets the whole state anew each time, since other code may draw in the same context between
// frames. The scissor test has to be off because it would also limit glClear.
void GlRenderer::BeginDrawing() {
  const glm::ivec2 size = window_.Size();
  Screen::SetSize(size);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  // Lets a fragment at the same depth as the stored one pass, so surfaces drawn twice at one depth
  // still show the later one.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // GL takes counter-clockwise triangles as front faces by default; with back faces culled, the
  // winding set here decides which side of a mesh is seen.
  glFrontFace(GL_CW);
}

void GlRenderer::EndDrawing() {
  // With no vertex array bound, later buffer calls cannot alter the one of the last mesh drawn.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::Finish() const { glFinish(); }

void GlRenderer::DrawCamera(const Camera& camera) {
  if (camera.clearMode != ClearMode::Nothing) {
    // glClear obeys the depth mask, and a previous camera whose last item was blended has left it
    // off; without this line the depth would not be cleared.
    glDepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (camera.clearMode == ClearMode::Color) {
      const glm::vec4& c = camera.clearColor;
      glClearColor(c.r, c.g, c.b, c.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
  }
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 projection = camera.ProjectionMatrix();
  CollectItems(camera, view, projection * view);
  // The view and projection are sent only when the program changes, so a camera that starts with
  // the previous one's last program would otherwise keep the old matrices.
  program_ = 0;
  material_ = nullptr;
  // Forces the blend state to be set for the first item, whatever was left by earlier drawing.
  bool first = true;
  BlendMode blend = BlendMode::Opaque;
  for (const DrawItem& item : items_) {
    if (first || item.material->Blend() != blend) {
      blend = item.material->Blend();
      ApplyBlend(blend);
      first = false;
    }
    Draw(item, view, projection);
  }
  // The items hold raw pointers to meshes and materials, so they are not kept beyond the camera's
  // drawing.
  items_.clear();
}

void GlRenderer::CollectItems(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection) {
  const Planes planes = FrustumPlanes(viewProjection);
  const glm::vec3 eye = camera.transform().Position();
  // The camera-space depth of the centre of the mesh's bounds; none when the bounds are out of view.
  const auto place = [&](const Mesh& mesh, const glm::mat4& model) -> std::optional<float> {
    const Bounds& bounds = mesh.GetBounds();
    const glm::vec3 center(model * glm::vec4(bounds.Center(), 1.0f));
    const glm::vec3 half = bounds.Size() * 0.5f;
    // The box around the transformed box: each axis of the model matrix adds its absolute value
    // times the half size. Half sizes (1, 2, 3) turned by 90 degrees about z become (2, 1, 3).
    const glm::vec3 extent = glm::abs(glm::vec3(model[0])) * half.x + glm::abs(glm::vec3(model[1])) * half.y +
                             glm::abs(glm::vec3(model[2])) * half.z;
    if (Outside(planes, center, extent)) return std::nullopt;
    // Measures from the eye to the nearest point of the box, not to its centre: a centre 10 away
    // along x with an extent of 2 counts as 8. A draw distance of 0 or less means no limit.
    if (camera.drawDistance > 0.0f &&
        glm::length(glm::max(glm::abs(center - eye) - extent, glm::vec3(0.0f))) > camera.drawDistance)
      return std::nullopt;
    return (view * glm::vec4(center, 1.0f)).z;
  };
  for (MeshRenderer* renderer : MeshRenderer::All()) {
    const GameObject& object = renderer->gameObject();
    if (!camera.Sees(object.Layer())) continue;
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->VertexCount() == 0) continue;
    Mesh& mesh = *filter->mesh;
    const glm::mat4 model = object.transform().LocalToWorld();
    const std::optional<float> distance = place(mesh, model);
    if (!distance) continue;
    // Sub-mesh i takes material i; sub-meshes without a material and materials without a sub-mesh
    // are skipped.
    const int count = std::min(mesh.SubMeshCount(), static_cast<int>(renderer->materials.size()));
    for (int i = 0; i < count; ++i) {
      Material* material = renderer->materials[static_cast<size_t>(i)].get();
      if (material && material->GetShader()) {
        items_.push_back({&mesh, i, material, model, *distance});
        renderer->SetDrawn(frame_);
      }
    }
  }
  for (GeneratedMesh* generated : GeneratedMesh::All()) {
    if (!camera.Sees(generated->gameObject().Layer())) continue;
    Mesh* mesh = generated->CurrentMesh();
    if (!mesh || mesh->VertexCount() == 0) continue;
    Material* material = generated->CurrentMaterial();
    if (!material || !material->GetShader()) continue;
    const glm::mat4 model = generated->ModelMatrix();
    if (const std::optional<float> distance = place(*mesh, model))
      items_.push_back({mesh, 0, material, model, *distance});
  }
  // Opaque and cutout grouped by shader and material to save state changes, each group near to far so that the
  // depth test rejects hidden fragments before shading; blended far to near.
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    // Relies on the order of the BlendMode values: opaque, cutout, then the blended ones. Shaders
    // and materials are compared by address, which gives no meaningful order but puts equal ones
    // side by side. The sort is stable, so blended items of equal distance, such as the sub-meshes
    // of one mesh, stay in the order collected.
    const BlendMode ba = Queue(a.material->Blend()), bb = Queue(b.material->Blend());
    if (ba != bb) return ba < bb;
    if (ba == BlendMode::Alpha) return a.distance > b.distance;
    const Shader* sa = a.material->GetShader().get();
    const Shader* sb = b.material->GetShader().get();
    if (sa != sb) return sa < sb;
    if (a.material != b.material) return a.material < b.material;
    return a.distance < b.distance;
  });
}

void GlRenderer::Draw(const DrawItem& item, const glm::mat4& view, const glm::mat4& projection) {
  Shader& shader = *item.material->GetShader();
  const unsigned program = shader.GlProgram();
  if (!program) return;
  // Must come before GlSubMeshRange, because this call uploads changed indices and rebuilds the
  // ranges.
  const unsigned vertexArray = item.mesh->GlVertexArray(shader.GlInputs());
  const Mesh::IndexRange range = item.mesh->GlSubMeshRange(item.subMesh);
  if (!vertexArray || range.count == 0) return;
  if (program != program_) {
    program_ = program;
    // Uniform values are stored in the program, so after a switch the material's have to be sent
    // again even if the material is the same.
    material_ = nullptr;
    glUseProgram(program);
    glUniformMatrix4fv(shader.GlLocation("_View"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(shader.GlLocation("_Projection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1f(shader.GlLocation("_Time"), Time::Now());
    glUniform4fv(shader.GlLocation("_AmbientLight"), 1, glm::value_ptr(Engine::Instance().ActiveScene().ambientLight));
    const Light* light = Light::First();
    // Without a light the direction is straight down, a valid unit vector, and the black radiance
    // cancels the light.
    const glm::vec3 direction = light ? light->Direction() : glm::vec3(0, -1, 0);
    const glm::vec3 radiance = light ? light->Radiance() : glm::vec3(0.0f);
    glUniform4f(shader.GlLocation("_LightDirection"), direction.x, direction.y, direction.z, 0.0f);
    glUniform4f(shader.GlLocation("_LightColor"), radiance.r, radiance.g, radiance.b, 1.0f);
    glUniform1i(shader.GlLocation("_MainTex"), 0);
  }
  if (item.material != material_) {
    material_ = item.material;
    SetMaterialUniforms(*item.material);
  }
  glUniformMatrix4fv(shader.GlLocation("_Model"), 1, GL_FALSE, glm::value_ptr(item.model));
  glBindVertexArray(vertexArray);
  // Streams the mesh lacks read constants: no texture offset, no normal, white.
  if (item.mesh->Uv().empty()) glVertexAttrib2f(1, 0.0f, 0.0f);
  if (item.mesh->Normals().empty()) glVertexAttrib3f(2, 0.0f, 0.0f, 0.0f);
  if (item.mesh->Colors().empty()) glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  // The offset is counted in bytes from the start of the index buffer: a sub-mesh starting at
  // index 6 begins at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(range.offset * sizeof(uint32_t)));
  ++gl::FrameCounters().drawCalls;
  gl::FrameCounters().triangles += range.count / 3;
}

// The material's program must be current, as glUniform writes to the bound one. Each uniform is
// written even when the property is missing, which keeps the previous material's value from
// showing through.
void GlRenderer::SetMaterialUniforms(const Material& material) {
  const Shader& shader = *material.GetShader();
  for (const Shader::Uniform& u : shader.GlUniforms()) {
    if (IsStandard(u.name)) continue;
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, material.GetFloat(u.name));
        break;
      case GL_FLOAT_VEC2:
      case GL_FLOAT_VEC3:
      case GL_FLOAT_VEC4: {
        // GetVector gives zeros for a missing property, so its presence is checked first to get
        // white instead.
        const glm::vec4 v = material.HasProperty(u.name) ? material.GetVector(u.name) : glm::vec4(1.0f);
        if (u.type == GL_FLOAT_VEC2)
          glUniform2f(u.location, v.x, v.y);
        else if (u.type == GL_FLOAT_VEC3)
          glUniform3f(u.location, v.x, v.y, v.z);
        else
          glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_FLOAT_MAT4:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(material.GetMatrix(u.name)));
        break;
      default:
        break;
    }
  }
  // Sent apart from the loop because its default depends on the blend mode.
  glUniform1f(shader.GlLocation("_Cutoff"), Cutoff(material));
  // White leaves a colour multiplied by the texture unchanged. Texture unit 0 is the one
  // "_MainTex" was pointed to in Draw.
  Texture* texture = material.MainTexture() ? material.MainTexture().get() : white_.get();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture->GlHandle());
}

std::optional<FrameImage> GlRenderer::ReadFrame(std::string& error) const {
  const glm::ivec2 size = window_.Size();
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no drawable area";
    return std::nullopt;
  }
  FrameImage image{size.x, size.y, {}};
  const size_t row = static_cast<size_t>(size.x) * 3;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
  // Empties the queue of older errors, so that the check after the read reports only the read's
  // own.
  while (glGetError() != GL_NO_ERROR) {
  }
  // By default GL pads rows to 4 bytes: a row 5 pixels wide takes 15 bytes but would be written as
  // 16, running past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = Cat("reading the frame failed (GL error ", glError, ")");
    return std::nullopt;
  }
  // GL's rows start at the bottom, the picture's at the top.
  image.rgb.resize(pixels.size());
  // With 3 rows, picture row 0 is copied from GL row 2, row 1 from 1 and row 2 from 0.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size.y - 1 - y)), row,
                image.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  return image;
}

bool GlRenderer::CaptureFrame(const std::string& pngPath) const {
  std::string error;
  const std::optional<FrameImage> image = ReadFrame(error);
  const std::string png = image ? image->ToPng() : std::string();
  // An empty string from ToPng counts as a failed encoding; the text in error is used only when
  // the read itself failed.
  if (!image || png.empty()) {
    Log::Error(Cat("Capture ", pngPath, ": ", image ? "cannot encode the PNG" : error));
    return false;
  }
  if (File::Write(pngPath, png, error)) return true;
  Log::Error(Cat("Capture: ", error));  // the file's error begins with its path
  return false;
}

}  // namespace engine
