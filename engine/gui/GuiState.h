#pragma once
#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayoutTree.h"

// Engine-internal: the state the GUI calls share (one per process, as ImGui's context is).
namespace engine::gui {

// What one OnGUI call (a component's or an overlay's) keeps from one event to the next.
struct OwnerState {
  int serial = 0;  // names its controls
  int depth = 0;
  LayoutTree layout;
  bool layoutBroken = false;  // the calls differed from the Layout pass; rectangles are empty
};

struct FontFace {
  int pixelSize;
  ImFont* font;
};

// The layout calls of the OnGUI running now.
struct LayoutPass {
  bool recording = false;
  int cursor = 0;     // next node handed out when not recording
  int topLevel = -1;  // the implicit root for calls outside of any area
  bool topLevelTaken = false;
  std::vector<int> open;  // open groups and roots, innermost last
};

class GuiState {
 public:
  static GuiState& Get();
  GuiState(const GuiState&) = delete;
  GuiState& operator=(const GuiState&) = delete;
  ~GuiState();

  // Fonts. A face of the wanted pixel size is baked when the atlas is free (outside of a frame
  // at once, else before the next frame); meanwhile the nearest face is scaled.
  struct FaceChoice {
    ImFont* font;
    float size;
  };
  FaceChoice Face(const Font::Data* family, float size);
  float DefaultFontSize() const;
  // Changes whenever a face is baked, which moves every glyph in the atlas.
  unsigned AtlasVersion() const { return atlasVersion_; }
  std::shared_ptr<Font::Data> LoadFamily(const std::string& path, float pixelSize);

  // One frame: fonts baked, the renderer (re)attached to the live GL context when `draw`, ImGui's frame.
  void BeginFrame(glm::vec2 screenSize, float delta, bool draw);
  void EndFrame();
  // Outside of a frame with a GL context: the renderer attached, its GL objects and font texture made and one draw
  // of no area done, so that the first frame does not pay for them.
  void PrepareRenderer(glm::vec2 screenSize);
  void ReleaseRenderer();
  bool InFrame() const { return inFrame_; }

  // One OnGUI call of `owner` for the current event.
  // `name` (of the component's object) names it in error messages; it must outlive the call.
  void BeginOwner(OwnerState& owner, std::string_view name);
  void EndOwner();
  std::string_view OwnerName() const { return ownerName_; }
  void SetEventPointer(glm::vec2 screenPointer) {
    pointer_ = screenPointer;
    SyncMouse();
  }

  // Groups: offsets and clipping.
  struct Frame {
    glm::vec2 offset;
    Rect clip;  // screen pixels
  };
  void PushFrame(glm::vec2 offset, const Rect& clip);
  bool PopFrame();  // false when only the base frame is left
  const Frame& Top() const { return frames_.back(); }
  Rect ToScreen(const Rect& r) const { return {r.x + Top().offset.x, r.y + Top().offset.y, r.width, r.height}; }
  // The pointer inside the rectangle (local) and inside the visible part of the group.
  bool Hit(const Rect& r) const;
  glm::vec2 ScreenPointer() const { return pointer_; }

  ImDrawList* DrawList() const { return event.type == GuiEventType::Repaint ? drawList_ : nullptr; }
  int NextControlId();
  // Logs an error once per distinct message, so a faulty OnGUI does not flood the log.
  void ReportOnce(const std::string& message);

  // A scroll view between its Begin and End call: what End draws over the content.
  struct ScrollFrame {
    Rect view;  // screen pixels
    Rect verticalThumb;
    Rect horizontalThumb;
    bool vertical;
    bool horizontal;
    bool held = false;
  };

  GuiEvent event;
  GuiSkin skin;
  int hotControl = 0;
  float barGrab = 0.0f;  // pointer's offset into a dragged scroll-bar thumb
  bool hoverEnabled = true;
  std::vector<ScrollFrame> scrolls;
  OwnerState* owner = nullptr;
  LayoutPass layout;
  glm::vec2 screenSize{1280.0f, 720.0f};
  std::vector<Gui::PaintedButton> paintingButtons;  // this frame's, so far
  std::vector<Gui::PaintedButton> paintedButtons;   // the last finished frame's

 private:
  GuiState();
  void SyncMouse() { event.mousePosition = pointer_ - Top().offset; }
  void BakePending();
  ImFont* Bake(const Font::Data& family, int pixelSize);
  void AttachRenderer();
  void StartRendererFrame();

  ImGuiContext* context_ = nullptr;
  std::shared_ptr<Font::Data> defaultFamily_;
  std::vector<std::shared_ptr<Font::Data>> families_;
  std::vector<std::pair<const Font::Data*, int>> pending_;
  bool atlasChanged_ = false;
  unsigned atlasVersion_ = 0;
  unsigned rendererGeneration_ = 0;
  unsigned rendererFailed_ = 0;  // generation of the context the renderer failed to start in
  bool rendererStarted_ = false;
  bool inFrame_ = false;
  ImDrawList* drawList_ = nullptr;
  std::vector<Frame> frames_;
  glm::vec2 pointer_{0.0f};
  int controlCounter_ = 0;
  std::string_view ownerName_;
  std::unordered_set<std::string> reported_;
};

}  // namespace engine::gui

namespace engine {

struct Font::Data {
  std::string path;  // empty: ImGui's built-in font
  float pixelSize = 13.0f;
  std::vector<unsigned char> file;
  mutable std::vector<gui::FontFace> faces;  // baked sizes, a cache
};

// Reaches a Font's family data (null for the default font) from the GUI's internals.
struct FontAccess {
  static const Font::Data* Family(const Font& font) { return font.data_.get(); }
};

}  // namespace engine
