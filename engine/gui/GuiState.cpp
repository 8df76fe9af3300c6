/*
 * Holds the state shared by the GUI calls: baked fonts, ImGui's context and GL renderer, the stack
 * of group frames and the bookkeeping of the running OnGUI. A frame goes from BeginFrame through a
 * BeginOwner/EndOwner pair for an OnGUI call and event to EndFrame, which draws. The atlas is
 * locked within a frame, so font sizes asked for there wait in a queue that the next BeginFrame
 * empties. The renderer is tied to the generation of the GL context it started in and is dropped
 * when that changes.
 */
#include "engine/gui/GuiState.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/gfx/GlContext.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <imstb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::gui {
namespace {
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDefaultFontSize = 18.0f;
constexpr float kBuiltInFontSize = 13.0f;  // the size ImGui's built-in font is drawn for
constexpr int kMaxFaces = 24;              // bakes beyond this scale the nearest face instead
constexpr float kMinFontSize = 4.0f;
constexpr float kMaxFontSize = 256.0f;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

constexpr size_t kMaxFontBytes = size_t{32} << 20;

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
  const std::optional<std::string> text = File::Read(path, kMaxFontBytes, error);
  if (text) bytes.assign(text->begin(), text->end());
  return text.has_value();
}

// The offset lookup is given no buffer length, so data shorter than the 12-byte font header is
// turned away first.
bool IsTrueType(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 12) return false;
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  stbtt_fontinfo info;
  return offset >= 0 && stbtt_InitFont(&info, bytes.data(), offset) != 0;
}
}  // namespace

GuiState& GuiState::Get() {
  static GuiState state;
  return state;
}

GuiState::GuiState() : skin(GuiSkin::Default()) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  defaultFamily_ = std::make_shared<Font::Data>();
  std::string unused;
  if (std::filesystem::exists(kDefaultFontPath) && ReadFile(kDefaultFontPath, defaultFamily_->file, unused) &&
      IsTrueType(defaultFamily_->file)) {
    defaultFamily_->path = kDefaultFontPath;
    defaultFamily_->pixelSize = kDefaultFontSize;
  } else {
    // The path stays empty as well, and that is what makes Bake take ImGui's built-in font.
    defaultFamily_->file.clear();
    defaultFamily_->pixelSize = kBuiltInFontSize;
  }
  Bake(*defaultFamily_, static_cast<int>(defaultFamily_->pixelSize));
  io.Fonts->Build();
  // The base frame: PopFrame refuses to remove it, so Top() has a frame to return.
  frames_.push_back({glm::vec2(0.0f), Rect{0, 0, screenSize.x, screenSize.y}});
}

GuiState::~GuiState() {
  // Must come before the context is destroyed, since releasing reads and writes ImGui's IO.
  ReleaseRenderer();
  ImGui::DestroyContext(context_);
}

float GuiState::DefaultFontSize() const { return defaultFamily_->pixelSize; }

// Adds the face to the atlas and to the family's cache but does not build the atlas; the caller
// has to, before the font is drawn. This lets BakePending add several faces for one build.
ImFont* GuiState::Bake(const Font::Data& family, int pixelSize) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  ImFontConfig config;
  config.SizePixels = static_cast<float>(pixelSize);
  ImFont* font = nullptr;
  if (family.path.empty()) {
    font = atlas.AddFontDefault(&config);
  } else {
    // The atlas owns and frees the copy.
    void* copy = ImGui::MemAlloc(family.file.size());
    std::memcpy(copy, family.file.data(), family.file.size());
    // Latin-1 and the general punctuation block (dashes, quotes, ellipsis) the game's texts use.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};
    // ImGui keeps a pointer to the ranges rather than a copy, which is why the array is static.
    font = atlas.AddFontFromMemoryTTF(copy, static_cast<int>(family.file.size()), config.SizePixels, &config, kRanges);
  }
  family.faces.push_back({pixelSize, font});
  atlasChanged_ = true;
  ++atlasVersion_;
  return font;
}

// Tries an exact cached size, then baking, then the nearest face. The returned size is the clamped
// one before rounding: 18.4 picks the 18-pixel face but is drawn at 18.4.
GuiState::FaceChoice GuiState::Face(const Font::Data* family, float size) {
  if (!family) family = defaultFamily_.get();
  const float wanted = std::clamp(std::isfinite(size) ? size : family->pixelSize, kMinFontSize, kMaxFontSize);
  const int pixels = static_cast<int>(std::lround(wanted));
  const FontFace* nearest = nullptr;
  for (const FontFace& f : family->faces) {
    if (f.pixelSize == pixels) return {f.font, wanted};
    // The strict comparison lets the face baked first win a tie: with 16 baked before 20, a wanted
    // 18 gets 16.
    if (!nearest || std::abs(f.pixelSize - pixels) < std::abs(nearest->pixelSize - pixels)) nearest = &f;
  }
  int faceCount = 0;
  // The limit counts the faces of all families together, because they share one atlas.
  for (const auto& f : families_) faceCount += static_cast<int>(f->faces.size());
  faceCount += static_cast<int>(defaultFamily_->faces.size());
  if (faceCount < kMaxFaces) {
    if (!ImGui::GetIO().Fonts->Locked) {
      ImFont* font = Bake(*family, pixels);
      ImGui::GetIO().Fonts->Build();
      return {font, wanted};
    }
    const std::pair<const Font::Data*, int> request{family, pixels};
    // The same text asks for its size again at each event of the frame, so a request is queued
    // once.
    if (std::find(pending_.begin(), pending_.end(), request) == pending_.end()) pending_.push_back(request);
  }
  // A family with no face yet borrows one from the default family, which has had at least one
  // since the constructor, so this recursion goes one step deep.
  if (!nearest) return Face(defaultFamily_.get(), wanted);
  return {nearest->font, wanted};
}

// The same path and size give the same shared data, so a font loaded twice is read and baked once.
// Returns null, with an error logged and nothing registered, when the size, the file or its format
// is rejected.
std::shared_ptr<Font::Data> GuiState::LoadFamily(const std::string& path, float pixelSize) {
  if (!std::isfinite(pixelSize) || pixelSize < kMinFontSize || pixelSize > kMaxFontSize) {
    Log::Error(Cat("Font ", path, ": pixel size ", pixelSize, " is outside ", kMinFontSize, "..", kMaxFontSize));
    return nullptr;
  }
  for (const auto& f : families_)
    if (f->path == path && f->pixelSize == pixelSize) return f;
  auto family = std::make_shared<Font::Data>();
  family->path = path;
  family->pixelSize = pixelSize;
  if (std::string error; !ReadFile(path, family->file, error)) {
    Log::Error(Cat("Font ", error));
    return nullptr;
  }
  if (!IsTrueType(family->file)) {
    Log::Error(Cat("Font ", path, ": not a TrueType font"));
    return nullptr;
  }
  // Keeps the family alive as long as this state, so the raw pointers in pending_ stay valid even
  // if the caller drops its font.
  families_.push_back(family);
  Face(family.get(), pixelSize);
  return family;
}

// Call only while the atlas is unlocked, so before ImGui::NewFrame. A queued size is looked up
// again because Face may have baked it directly between the frames.
void GuiState::BakePending() {
  for (const auto& [family, pixels] : pending_) {
    const bool baked = std::any_of(family->faces.begin(), family->faces.end(),
                                   [pixelSize = pixels](const FontFace& f) { return f.pixelSize == pixelSize; });
    if (!baked) Bake(*family, pixels);
  }
  pending_.clear();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // Adding a font marks the atlas as not built, so this one build covers the faces added above.
  if (!atlas.IsBuilt()) atlas.Build();
}

void GuiState::AttachRenderer() {
  const unsigned generation = gl::Generation();
  // Releasing resets rendererGeneration_ to 0, which lets the start below go ahead in the new
  // context.
  if (rendererGeneration_ != 0 && rendererGeneration_ != generation) ReleaseRenderer();
  // Generation 0 means no context. A context in which the start failed is not tried again, so the
  // error is logged once for it rather than every frame.
  if (generation == 0 || rendererGeneration_ != 0 || rendererFailed_ == generation) return;
  if (ImGui_ImplOpenGL3_Init("#version 330 core")) {
    rendererGeneration_ = generation;
  } else {
    rendererFailed_ = generation;
    Log::Error("GUI: the OpenGL renderer of ImGui failed to start; the GUI is not drawn");
  }
}

void GuiState::ReleaseRenderer() {
  if (rendererGeneration_ == 0) return;
  ImGuiIO& io = ImGui::GetIO();
  if (gl::Generation() == rendererGeneration_) {
    ImGui_ImplOpenGL3_Shutdown();
  } else {
    // The context that owned the renderer's GL objects is gone: drop them without GL calls.
    ImGui::MemFree(io.BackendRendererUserData);
    // ImGui's backend asserts at its start that this is null, so a later AttachRenderer depends on
    // the reset.
    io.BackendRendererUserData = nullptr;
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->SetTexID(nullptr);
  }
  rendererGeneration_ = 0;
  rendererStarted_ = false;
}

void GuiState::BeginFrame(glm::vec2 size, float delta, bool draw) {
  // Baking comes first because NewFrame locks the atlas.
  BakePending();
  if (draw)
    AttachRenderer();
  else
    ReleaseRenderer();
  ImGuiIO& io = ImGui::GetIO();
  screenSize = glm::max(size, glm::vec2(1.0f));
  io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
  // ImGui needs a positive time step; a delta of 0 becomes 0.0001 s.
  io.DeltaTime = std::max(delta, 1e-4f);
  StartRendererFrame();
  ImGui::NewFrame();
  inFrame_ = true;
  drawList_ = ImGui::GetBackgroundDrawList();
  // Also drops frames left from before and fits the base clip to the new screen size.
  frames_.assign(1, {glm::vec2(0.0f), Rect{0, 0, screenSize.x, screenSize.y}});
}

void GuiState::StartRendererFrame() {
  if (rendererGeneration_ != 0) {
    // Building the atlas forgets the texture's id; the renderer's first frame makes the texture.
    if (atlasChanged_ && rendererStarted_) {
      ImGui_ImplOpenGL3_DestroyFontsTexture();
      ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    rendererStarted_ = true;
  }
  // Cleared without a renderer too: one started later makes its texture from the whole atlas
  // anyway.
  atlasChanged_ = false;
}

void GuiState::PrepareRenderer(glm::vec2 size) {
  // ImGui frames do not nest, so a call during a frame does nothing.
  if (inFrame_) return;
  BakePending();
  AttachRenderer();
  if (rendererGeneration_ == 0) return;
  StartRendererFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
  io.DeltaTime = 1e-4f;
  ImGui::NewFrame();
  ImGui::GetBackgroundDrawList()->AddTriangleFilled(ImVec2(0, 0), ImVec2(0, 0), ImVec2(0, 0), IM_COL32_WHITE);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GuiState::EndFrame() {
  if (!inFrame_) return;
  // Runs without a renderer too, since it closes ImGui's frame and unlocks the atlas.
  ImGui::Render();
  if (rendererGeneration_ != 0) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  inFrame_ = false;
  drawList_ = nullptr;
  event = GuiEvent{};
  // Publishes this frame's buttons as the finished list; the old list's storage is reused for the
  // next frame.
  paintedButtons.swap(paintingButtons);
  paintingButtons.clear();
}

// Starts one OnGUI call from a known state, whatever the previous one left behind. A Layout event
// records a new tree; other events walk the recorded one from its first node, so OnGUI must make
// the same layout calls in the same order.
void GuiState::BeginOwner(OwnerState& o, std::string_view name) {
  owner = &o;
  ownerName_ = name;
  controlCounter_ = 0;
  scrolls.clear();
  while (PopFrame()) {
  }
  // Needed even if nothing was popped, since the event may have been replaced since the last sync.
  SyncMouse();
  layout.recording = event.type == GuiEventType::Layout;
  layout.cursor = 0;
  layout.topLevel = -1;
  layout.topLevelTaken = false;
  layout.open.clear();
  if (layout.recording) {
    o.layout.Clear();
    o.layoutBroken = false;
  }
}

void GuiState::EndOwner() {
  int groups = 0;
  while (PopFrame()) ++groups;
  if (groups > 0 || !layout.open.empty()) {
    ReportOnce(Cat("GUI: OnGUI of \"", ownerName_, "\" left groups open (a Begin call without its End)"));
  }
  if (owner && owner->layoutBroken) {
    ReportOnce(Cat("GUI: OnGUI of \"", ownerName_,
                   "\" made other layout calls than in the Layout event before it; its layout rectangles are empty"));
  }
  // Rectangles can be computed only now that every layout call has been recorded.
  if (layout.recording && owner) owner->layout.Compute();
  layout.open.clear();
  owner = nullptr;
}

// The offset is the full distance from the screen's origin, not from the parent group, while the
// clip is cut to the parent's: 50..150 inside 0..100 leaves 50..100.
void GuiState::PushFrame(glm::vec2 offset, const Rect& clip) {
  frames_.push_back({offset, Intersect(clip, Top().clip)});
  if (ImDrawList* list = DrawList()) {
    const Rect& c = Top().clip;
    list->PushClipRect(ImVec2(c.x, c.y), ImVec2(c.xMax(), c.yMax()), false);
  }
  SyncMouse();
}

// DrawList is null except in Repaint, so the event type must not change between a push and its
// pop, or ImGui's clip stack loses its balance.
bool GuiState::PopFrame() {
  if (frames_.size() <= 1) return false;
  if (ImDrawList* list = DrawList()) list->PopClipRect();
  frames_.pop_back();
  SyncMouse();
  return true;
}

// The rectangle is tested in local and the clip in screen coordinates: with offset (100, 50), a
// pointer at (110, 60) is tested as (10, 10) against the rectangle.
bool GuiState::Hit(const Rect& r) const { return r.Contains(pointer_ - Top().offset) && Top().clip.Contains(pointer_); }

// Ids follow call order, so a control keeps its id between events only if the calls before it stay
// the same. The third control of serial 2 gets 2 * 65536 + 3 = 131075.
int GuiState::NextControlId() {
  ++controlCounter_;
  return owner ? owner->serial * 65536 + (controlCounter_ & 0xffff) : controlCounter_;
}

void GuiState::ReportOnce(const std::string& message) {
  if (reported_.insert(message).second) Log::Error(message);
}

}  // namespace engine::gui
