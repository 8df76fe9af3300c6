/*
 * Renders small scenes through OpenGL and checks the pixels read back along with the renderer's
 * count of draw calls, cameras and uploaded bytes. Most tests put quads in the z = 0 plane before
 * a camera at z = -5, run a frame with Step() or CaptureFrame(), and then look at LastFrame(),
 * which describes the latest frame only. The flat grey texture of 200 makes an expected colour a
 * simple product of 200, tint, vertex colour and light. Meshes, textures and shaders remember what
 * they have uploaded, so the tests about bytes depend on the order of their frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "support/GlFixture.h"

namespace {
using engine::BlendMode;
using engine::Color32;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Material;
using engine::Mesh;
using engine::Shader;
using engine::Texture;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// Four vertices of a quad in the z = 0 plane, clockwise as seen from -z (the camera's side).
std::vector<glm::vec3> QuadCorners(glm::vec2 min, glm::vec2 max) {
  // Runs lower left, upper left, upper right, lower right, so the indices 0 1 2 and 0 2 3 cut the
  // quad into two triangles of the same winding.
  return {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
}

// Sub-mesh 0: the left half of the view, white; sub-mesh 1: the top-right quarter, green.
std::shared_ptr<Mesh> TwoQuads() {
  auto mesh = std::make_shared<Mesh>();
  // Reaches out to 10, well past the edges of what the camera sees, so that each quad fills its
  // part of the view.
  std::vector<glm::vec3> positions = QuadCorners({-10, -10}, {0, 10});
  const std::vector<glm::vec3> right = QuadCorners({0, 0}, {10, 10});
  positions.insert(positions.end(), right.begin(), right.end());
  mesh->SetVertices(positions);
  mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetColors({kWhite, kWhite, kWhite, kWhite, kGreen, kGreen, kGreen, kGreen});
  // Comes before the triangles, since sub-mesh 1 must exist to be filled. Both sub-meshes index
  // the same vertex streams, so the second quad uses 4 to 7.
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
  return mesh;
}

std::shared_ptr<Texture> Grey() {
  // All four texels are equal, so neither filtering nor the texture coordinates affect the sampled
  // colour.
  return std::make_shared<Texture>(2, 2, std::vector<Color32>(4, {200, 200, 200, 255}));
}

// The texture may be null; the surface then shows the plain tint, as the blending test expects.
std::shared_ptr<Material> UnlitMaterial(std::shared_ptr<Texture> texture) {
  auto material = std::make_shared<Material>(Shader::Load("Unlit"));
  material->SetMainTexture(std::move(texture));
  return material;
}

class GlRendererTest : public testing_support::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip inside the base SetUp() returns only from that function, so this one has to leave by
    // itself before it touches an engine without a context.
    if (IsSkipped()) return;
    camera_ = &GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera_->transform().SetPosition({0, 0, -5});
    // Black, so that a pixel nothing was drawn on reads as zero in all channels.
    camera_->clearColor = {0, 0, 0, 1};
    camera_->main = true;
  }

  // Materials go with sub-meshes by index: the first draws sub-mesh 0, the second sub-mesh 1.
  engine::MeshRenderer& AddRenderer(const std::string& name, std::shared_ptr<Mesh> mesh,
                                    std::vector<std::shared_ptr<Material>> materials) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.materials = std::move(materials);
    return renderer;
  }

  // A textured, vertex-coloured mesh of two sub-meshes: a red-tinted left half, a green top right.
  engine::MeshRenderer& AddTwoQuads() {
    auto tinted = UnlitMaterial(Grey());
    tinted->SetColor("_Color", {1, 0, 0, 1});
    // Kept in the fixture as well as in the filter, so a test can change the streams after an
    // upload and ask which ones are dirty.
    mesh_ = TwoQuads();
    return AddRenderer("Quads", mesh_, {tinted, UnlitMaterial(Grey())});
  }

  // Rows count from the top while world y points up: (48, 16) lies in the green upper right and
  // (48, 48) below it on the background. The tolerance of 3 absorbs rounding in the blending and
  // the 8-bit channels.
  static void ExpectPixel(const Image& image, int x, int y, std::array<int, 3> rgb) {
    ASSERT_GT(image.width, x);
    const unsigned char* p = image.At(x, y);
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " (from the top)");
    EXPECT_NEAR(p[0], rgb[0], 3);
    EXPECT_NEAR(p[1], rgb[1], 3);
    EXPECT_NEAR(p[2], rgb[2], 3);
  }

  engine::Camera* camera_ = nullptr;
  std::shared_ptr<Mesh> mesh_;
};

TEST_F(GlRendererTest, SubMeshesDrawWithTheirOwnMaterials) {
  AddTwoQuads();
  const Image image = CaptureFrame();
  ASSERT_EQ(image.width, kSize);
  ASSERT_EQ(image.height, kSize);
  ExpectPixel(image, 16, 32, {200, 0, 0});  // grey texture × white vertices × red tint
  ExpectPixel(image, 48, 16, {0, 200, 0});  // grey texture × green vertices
  ExpectPixel(image, 48, 48, {0, 0, 0});    // the camera's clear colour
  // One call for each sub-mesh, although both come from the same renderer.
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 2);
  EXPECT_EQ(Renderer().LastFrame().cameras, 1);
}

TEST_F(GlRendererTest, NewColoursUploadOnlyTheColourStream) {
  AddTwoQuads();
  // The first frame uploads every stream the shader reads and marks it clean; the second, with
  // nothing changed, must upload no bytes at all.
  Step();
  EXPECT_GT(Renderer().LastFrame().uploadedBytes, 0u);
  EXPECT_EQ(mesh_->DirtyStreams(), 0u);

  Step();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 0u);

  // New colours set whole, then rewritten in place.
  mesh_->SetColors(std::vector<Color32>(8, {0, 0, 255, 255}));
  EXPECT_EQ(mesh_->DirtyStreams(), Mesh::kColors);
  Image image = CaptureFrame();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 8 * sizeof(Color32));
  // Looks at the right-hand quad because its material has no tint; under the red tint of the left
  // one, blue would come out black.
  ExpectPixel(image, 48, 16, {0, 0, 200});

  // RewriteColors() hands out the existing colours for writing in place and marks the stream dirty
  // itself, so no SetColors() has to follow.
  for (Color32& color : mesh_->RewriteColors()) color = {255, 0, 0, 255};
  EXPECT_EQ(mesh_->DirtyStreams(), Mesh::kColors);
  image = CaptureFrame();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 8 * sizeof(Color32));
  ExpectPixel(image, 48, 16, {200, 0, 0});
}

TEST_F(GlRendererTest, MeshesWhollyBeyondTheCamerasDrawDistanceAreNotDrawn) {
  struct Case {
    float drawDistance;
    int drawCalls;
  };
  // The quads' nearest point lies 5 from the eye.
  const Case cases[] = {{0.0f, 2}, {5.5f, 2}, {4.5f, 0}};
  const engine::MeshRenderer& renderer = AddTwoQuads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawDistance);
    camera_->drawDistance = c.drawDistance;
    Step();
    EXPECT_EQ(Renderer().LastFrame().drawCalls, c.drawCalls);
    // WasDrawn() is asked about a particular frame number, so an earlier round in which the
    // renderer did draw cannot answer for this one.
    EXPECT_EQ(renderer.WasDrawn(Renderer().LastFrame().frame), c.drawCalls > 0);
  }
}

TEST_F(GlRendererTest, NormalsUploadOnlyOnceAProgramReadsThem) {
  engine::MeshRenderer& renderer = AddTwoQuads();
  mesh_->SetNormals(std::vector<glm::vec3>(8, {0, 0, -1}));
  Step();
  // Grey() is called twice, giving two separate textures of 2 × 2 texels. With a Color32 of 4
  // bytes that is 32 bytes, next to 8 × (12 + 8 + 4) for the vertices and 12 × 4 for the indices.
  constexpr size_t kTwoTextures = 2 * 4 * sizeof(Color32);
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes,
            kTwoTextures + 8 * (sizeof(glm::vec3) + sizeof(glm::vec2) + sizeof(Color32)) + 12 * sizeof(uint32_t))
      << "positions, uv, colours and indices: Unlit reads no normals";
  // The normals stay marked as pending instead of being dropped, which is what lets a later
  // program fetch them.
  EXPECT_EQ(mesh_->DirtyStreams(), Mesh::kNormals);

  Engine().ActiveScene().ambientLight = {0.25f, 0.25f, 0.25f, 1};
  auto lit = std::make_shared<Material>(Shader::Load("Lit"));
  // Takes over a texture that is already uploaded, so the next frame's byte count holds the
  // normals and nothing else.
  lit->SetMainTexture(renderer.materials[0]->MainTexture());
  renderer.materials = {lit, lit};
  GameObject::Create("Sun").AddComponent<engine::Light>().intensity = 0.5f;
  const Image image = CaptureFrame();
  EXPECT_EQ(Renderer().LastFrame().uploadedBytes, 8 * sizeof(glm::vec3));
  EXPECT_EQ(mesh_->DirtyStreams(), 0u);
  ExpectPixel(image, 16, 32, {150, 150, 150});  // 200 × (0.25 + 0.5): the normals face the light
}

TEST_F(GlRendererTest, OnlyLiveVisibleRenderersWithMaterialsDraw) {
  struct Case {
    const char* what;
    // A plain function pointer, so the changes are lambdas without captures and get the renderer
    // and camera passed in.
    void (*change)(engine::MeshRenderer&, engine::Camera&);
    int drawCalls;
  };
  const Case cases[] = {
      {"as set up", [](engine::MeshRenderer&, engine::Camera&) {}, 2},
      {"layer outside the culling mask",
       [](engine::MeshRenderer& r, engine::Camera& c) {
         r.gameObject().SetLayer(3);
         c.cullingMask = ~(1u << 3);
       },
       0},
      {"renderer disabled", [](engine::MeshRenderer& r, engine::Camera&) { r.SetEnabled(false); }, 0},
      {"object inactive", [](engine::MeshRenderer& r, engine::Camera&) { r.gameObject().SetActive(false); }, 0},
      {"one material for two sub-meshes", [](engine::MeshRenderer& r, engine::Camera&) { r.materials.resize(1); }, 1},
      {"null material", [](engine::MeshRenderer& r, engine::Camera&) { r.materials[1] = nullptr; }, 1},
      {"behind the camera",
       [](engine::MeshRenderer&, engine::Camera& c) {
         // The camera still looks along +z, so from z = 5 the quads at z = 0 are behind it.
         c.transform().SetPosition({0, 0, 5});
       },
       0},
      {"beyond the far clip", [](engine::MeshRenderer&, engine::Camera& c) { c.farClip = 4; }, 0},
      {"no camera", [](engine::MeshRenderer&, engine::Camera& c) { c.SetEnabled(false); }, 0},
  };
  engine::MeshRenderer& renderer = AddTwoQuads();
  // A copy, because two of the cases shrink the renderer's list or put a null into it.
  const auto materials = renderer.materials;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(renderer, *camera_);
    Step();
    EXPECT_EQ(Renderer().LastFrame().drawCalls, c.drawCalls);
    // Back to the set-up state.
    renderer.gameObject().SetLayer(0);
    renderer.gameObject().SetActive(true);
    renderer.SetEnabled(true);
    renderer.materials = materials;
    camera_->SetEnabled(true);
    camera_->cullingMask = ~0u;
    camera_->farClip = 1000;
    camera_->transform().SetPosition({0, 0, -5});
  }
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrder) {
  // Created first but drawn last: it clears only depth and draws the quads over the other camera.
  engine::Camera& overlay = *camera_;
  // The other camera keeps its default depth and has to draw before this one, despite being
  // created later.
  overlay.depth = 1;
  overlay.clearMode = engine::ClearMode::Depth;
  overlay.cullingMask = 1u << 1;
  engine::Camera& background = GameObject::Create("Background").AddComponent<engine::Camera>();
  background.clearColor = {0, 0, 1, 1};
  // The quads are on layer 1, so this camera draws none of them and adds only its blue clear
  // colour. That blue still showing at (48, 48) proves the overlay did not clear the colour.
  background.cullingMask = 1u << 0;
  AddTwoQuads().gameObject().SetLayer(1);
  const Image image = CaptureFrame();
  EXPECT_EQ(Renderer().LastFrame().cameras, 2);
  ExpectPixel(image, 16, 32, {200, 0, 0});
  ExpectPixel(image, 48, 48, {0, 0, 255});
}

TEST_F(GlRendererTest, AlphaDrawsAfterOpaqueAndBlends) {
  // The blended quad is nearer and listed first; drawn first it would leave no trace.
  auto glass = UnlitMaterial(nullptr);
  glass->SetBlend(BlendMode::Alpha);
  glass->SetColor("_Color", {1, 0, 0, 0.5f});
  auto near = std::make_shared<Mesh>();
  // The mesh gets no colours and no texture coordinates, so its tint alone decides what it shows.
  near->SetVertices(QuadCorners({-10, -10}, {10, 10}));
  near->SetTriangles({0, 1, 2, 0, 2, 3});
  // At z = -1 the glass is 4 from the camera and the wall 5. Half of the red over half of the
  // green gives 128 in both channels.
  AddRenderer("Glass", near, {glass}).transform().SetPosition({0, 0, -1});
  auto wall = UnlitMaterial(nullptr);
  wall->SetColor("_Color", {0, 1, 0, 1});
  auto far = std::make_shared<Mesh>(*near);
  AddRenderer("Wall", far, {wall});
  const Image image = CaptureFrame();
  ExpectPixel(image, 32, 32, {128, 128, 0});
}

TEST_F(GlRendererTest, CutoutDiscardsTransparentTexels) {
  // Left texel transparent, right opaque white; point filtering keeps the edge sharp.
  auto texture = std::make_shared<Texture>(2, 1, std::vector<Color32>{{255, 255, 255, 0}, kWhite});
  texture->SetFilter(engine::FilterMode::Point);
  auto leaf = UnlitMaterial(texture);
  leaf->SetBlend(BlendMode::Cutout);
  auto quad = std::make_shared<Mesh>();
  quad->SetVertices(QuadCorners({-10, -10}, {10, 10}));
  // The view covers only the middle of the quad, about u = 0.36 to 0.64. The border between the
  // two texels, at 0.5, therefore falls on the centre of the picture.
  quad->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  AddRenderer("Leaf", quad, {leaf});
  const Image image = CaptureFrame();
  // A discarded pixel leaves the black clear colour. If it were drawn despite its zero alpha, it
  // would be white like the other side.
  ExpectPixel(image, 8, 32, {0, 0, 0});
  ExpectPixel(image, 56, 32, {255, 255, 255});
}

TEST_F(GlRendererTest, VertexLitTakesTheBrighterOfBlockLightAndSunlight) {
  Engine().ActiveScene().ambientLight = {0.5f, 0.5f, 0.5f, 1};
  auto lit = std::make_shared<Material>(Shader::Load("VertexLit"));
  lit->SetMainTexture(Grey());
  auto mesh = TwoQuads();
  // The colour channels carry the block light and alpha carries the sunlight, which is scaled by
  // the ambient. The first has no block light and takes 1 × 0.5; the second has no sun and takes
  // 204 / 255 = 0.8 in red only.
  const Color32 sunOnly{0, 0, 0, 255}, redLamp{204, 0, 0, 0};
  mesh->SetColors({sunOnly, sunOnly, sunOnly, sunOnly, redLamp, redLamp, redLamp, redLamp});
  AddRenderer("Chunk", mesh, {lit, lit});
  const Image image = CaptureFrame();
  ExpectPixel(image, 16, 32, {100, 100, 100});  // 200 × ambient 0.5
  ExpectPixel(image, 48, 16, {160, 0, 0});      // 200 × 0.8 red
}

// Lit: a face turned to the light takes ambient plus light, one edge-on to it the ambient alone,
// and without a live light everything takes the ambient alone.
TEST_F(GlRendererTest, LitAddsTheFirstLiveLightToTheAmbientByFacing) {
  Engine().ActiveScene().ambientLight = {0.25f, 0.25f, 0.25f, 1};
  auto lit = std::make_shared<Material>(Shader::Load("Lit"));
  lit->SetMainTexture(Grey());
  auto mesh = TwoQuads();
  // Light arrives along +z. A normal of -z faces it fully and gets all of the 0.5; one along x is
  // at a right angle and gets none.
  const glm::vec3 towardsCamera{0, 0, -1}, sideways{1, 0, 0};
  mesh->SetNormals(
      {towardsCamera, towardsCamera, towardsCamera, towardsCamera, sideways, sideways, sideways, sideways});
  AddRenderer("Faces", mesh, {lit, lit});
  auto& sun = GameObject::Create("Sun").AddComponent<engine::Light>();  // shines along +z, at the faces
  sun.intensity = 0.5f;
  auto& second = GameObject::Create("Second").AddComponent<engine::Light>();
  // Red, so that adding this second light by mistake would show as extra red in the left pixel.
  second.color = {1, 0, 0, 1};
  ASSERT_EQ(engine::Light::First(), &sun);

  Image image = CaptureFrame();
  ExpectPixel(image, 16, 32, {150, 150, 150});  // 200 × (0.25 + 0.5)
  ExpectPixel(image, 48, 16, {50, 50, 50});     // 200 × 0.25
  sun.gameObject().SetActive(false);
  // Both have to go: with only the first one off, the second would be the first live light and
  // take its place.
  second.gameObject().SetActive(false);
  image = CaptureFrame();
  ExpectPixel(image, 16, 32, {50, 50, 50});
}

// Texture coordinates: the mesh's times _Tiling, or with _WorldUv the world position times _Tiling.
TEST_F(GlRendererTest, LitTilesTheTextureOverMeshOrWorldCoordinates) {
  // Full ambient and no light leave the texture's black and white unchanged on screen.
  Engine().ActiveScene().ambientLight = {1, 1, 1, 1};
  auto halves = std::make_shared<Texture>(2, 1, std::vector<Color32>{{0, 0, 0, 255}, kWhite});
  halves->SetFilter(engine::FilterMode::Point);
  struct Case {
    float worldUv;
    float tiling;
    // With all mesh coordinates at zero the quad would have a single colour, so a pattern can come
    // only from the world position.
    bool zeroMeshUv;
    int left, right;  // grey level at the view's left and right quarter
  };
  // The view spans x from -2.9 to 2.9 of a quad from -10 to 10 whose uvs run 0 to 1.
  const Case cases[] = {{0, 1, false, 0, 255}, {0, 2, false, 255, 0}, {1, 0.25f, true, 255, 0}};
  // The sampled points lie near x = -1.45 and 1.45, which is u = 0.43 and 0.57: black, then white.
  // Tiling by 2 gives 0.86 and 1.15, the latter wrapping to 0.15, so the order flips. World
  // coordinates times 0.25 give -0.36, which wraps to 0.64, and 0.36: white, then black.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "worldUv " << c.worldUv << ", tiling " << c.tiling);
    auto material = std::make_shared<Material>(Shader::Load("Lit"));
    material->SetMainTexture(halves);
    material->SetFloat("_WorldUv", c.worldUv);
    material->SetVector("_Tiling", {c.tiling, c.tiling, 0, 0});
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices(QuadCorners({-10, -10}, {10, 10}));
    quad->SetUv(c.zeroMeshUv ? std::vector<glm::vec2>(4, glm::vec2(0.0f))
                             : std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad->SetNormals(std::vector<glm::vec3>(4, {0, 0, -1}));
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto& renderer = AddRenderer("Quad", quad, {material});
    const Image image = CaptureFrame();
    ExpectPixel(image, 16, 32, {c.left, c.left, c.left});
    ExpectPixel(image, 48, 32, {c.right, c.right, c.right});
    // Takes this quad out of the view, since the next case puts its own in the same plane.
    renderer.gameObject().SetActive(false);
  }
}

TEST_F(GlRendererTest, ShaderThatDoesNotCompileIsLoggedOnceAndSkipped) {
  AddTwoQuads();
  auto broken = std::make_shared<Shader>("Broken", "void main() { gl_Position = vec4(0.0); }",
                                         "out vec4 c; void main() { c = undefinedThing; }");
  // Two sub-meshes, each with its own material on the one broken shader, over three frames: six
  // chances to report the error, of which only the first may be used.
  AddRenderer("Bad", TwoQuads(), {std::make_shared<Material>(broken), std::make_shared<Material>(broken)});
  LogCapture log;
  Step(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Shader Broken: the fragment shader does not compile"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "undefinedThing"));  // the driver's message
  // Counts the two sub-meshes of the good renderer; the broken ones add nothing and do not stop
  // the others from drawing.
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 2);
}

// Drivers compile a program for its draw state at its first draw; loading a scene pays that for every material.
TEST_F(GlRendererTest, LoadingASceneLinksEveryMaterialsProgramAndDrawsNoPixel) {
  const std::filesystem::path assets = std::filesystem::path(testing::TempDir()) / "prepared-scene";
  std::filesystem::create_directories(assets / "scenes");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the scene is loaded.
  std::ofstream(assets / "scenes/Empty.json") << R"({"objects": []})";
  auto white =
      std::make_shared<Shader>("White",
                               "layout(location = 0) in vec3 inPosition; uniform mat4 _Model, _View, _Projection;\n"
                               "void main() { gl_Position = _Projection * _View * _Model * vec4(inPosition, 1.0); }",
                               "out vec4 c; void main() { c = vec4(1.0); }");
  // Held here for the whole test and used by no object during the load. The loaded scene is empty
  // as well, so the shader can be linked only because loading covers every living material.
  std::vector<std::shared_ptr<Material>> materials;
  for (const BlendMode blend : {BlendMode::Opaque, BlendMode::Alpha}) {
    materials.push_back(std::make_shared<Material>(white));
    materials.back()->SetBlend(blend);
  }
  Step();  // the camera clears the frame to black
  engine::Assets::SetRoot(assets.string());
  const bool loaded = Engine().LoadSceneNow("Empty");
  // Put back before the assertion, which may leave the test, so that a failed load does not pass
  // this asset root on to later tests.
  engine::Assets::SetRoot({});
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(white->GlUniforms().empty());  // linked without a frame
  std::string error;
  const std::optional<engine::FrameImage> frame = Renderer().ReadFrame(error);
  ASSERT_TRUE(frame) << error;
  // The shader paints plain white, so any draw that reached the picture during loading would leave
  // bytes other than zero.
  EXPECT_TRUE(std::all_of(frame->rgb.begin(), frame->rgb.end(), [](unsigned char c) { return c == 0; }));

  const unsigned program = white->GlProgram();
  // The load replaced the scene along with the fixture's camera, so the quads need a new one to be
  // drawn at all.
  GameObject::Create("Camera").AddComponent<engine::Camera>().transform().SetPosition({0, 0, -5});
  AddRenderer("Quads", TwoQuads(), materials);
  Step();
  // The same program handle after a real draw shows that the one linked during loading is used and
  // not built again.
  EXPECT_EQ(white->GlProgram(), program);
  EXPECT_EQ(Renderer().LastFrame().drawCalls, 2);
}

TEST_F(GlRendererTest, CaptureToAnUnwritablePathFails) {
  Step();
  LogCapture log;
  EXPECT_FALSE(Renderer().CaptureFrame("/nonexistent/folder/frame.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/folder/frame.png"));
}

// A mesh, texture and shader drawn under one context draw again under the next one.
TEST(GlContextTest, ResourcesUploadAgainUnderANewContext) {
  // Made once, outside the loop, so that these objects outlive the first context and carry their
  // upload state into the second.
  auto mesh = TwoQuads();
  auto material = UnlitMaterial(Grey());
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(testing::Message() << "context " << run);
    // The last argument of 0 keeps a video driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::Open({.size = {32, 32}, .hidden = true, .vsync = false});
    if (!window) GTEST_SKIP() << "no GL context";
    engine::EngineOptions options;
    options.headless = false;
    // Declared after the window and so destroyed before it, which keeps the context alive while
    // the engine and its renderer shut down.
    engine::Engine engine(options);
    auto* renderer = engine.AddModule(std::make_unique<engine::GlRenderer>(*window));
    auto& camera = GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -5});
    GameObject& object = GameObject::Create("Quads");
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    object.AddComponent<engine::MeshRenderer>().materials = {material, material};
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2);
    // Handles from the first context mean nothing in the second, so the second run must upload
    // again although no data has changed.
    EXPECT_GT(renderer->LastFrame().uploadedBytes, 0u);
  }
}

}  // namespace
