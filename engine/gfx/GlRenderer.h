#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/RenderModule.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;
class Window;

// The OpenGL render module. Each Render() draws all cameras into the window's back buffer; the
// app swaps the buffers after the GUI has drawn. Left-handed world space is converted to GL clip
// space by the cameras' projection.
class GlRenderer : public RenderModule {
 public:
  explicit GlRenderer(Window& window);
  ~GlRenderer() override;

  void Render() override;
  // Prepares every material that exists, so that loading pays what drivers otherwise do at a program's first draw.
  void SceneChanged() override;
  // Waits until the GPU has done all the work sent so far (the rasterising a driver defers).
  void Finish() const;
  std::optional<FrameImage> ReadFrame(std::string& error) const override;
  // Writes the frame drawn so far (call it after the engine's frame, before the buffer swap) as a
  // PNG; false after logging why.
  bool CaptureFrame(const std::string& pngPath) const;

 private:
  struct DrawItem {
    Mesh* mesh;
    int subMesh;
    Material* material;
    glm::mat4 model;
    float distance;  // camera-space depth of the bounds' centre
  };
  void BeginDrawing();
  void EndDrawing();
  void DrawCamera(const Camera& camera);
  void CollectItems(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection);
  void Draw(const DrawItem& item, const glm::mat4& view, const glm::mat4& projection);
  void SetMaterialUniforms(const Material& material);

  Window& window_;
  std::shared_ptr<Texture> white_;
  std::unique_ptr<Mesh> pointTriangle_;  // draws no pixel with any shader: its three vertices are one
  unsigned preparedGeneration_ = 0;
  std::set<std::pair<int, unsigned>> prepared_;  // material instance and its program
  std::vector<DrawItem> items_;
  unsigned program_ = 0;
  const Material* material_ = nullptr;
  unsigned frame_ = 0;
};

}  // namespace engine
