/*
 * Turns GuiLayout calls into rectangles over two runs of the same OnGUI. In the Layout run each
 * call appends a node to the owner's layout tree and gets an empty rectangle; in the run for the
 * event itself the same calls take the nodes back through a cursor, in recording order, and hand
 * the computed rectangles to the plain Gui controls. Both runs therefore have to make the same
 * calls in the same order. A stack of open node indices, shared by the Begin and End calls,
 * decides which group a new node belongs to.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiState.h"

namespace engine {
namespace {
using gui::GuiState;
using gui::LayoutNode;
using Kind = LayoutNode::Kind;

GuiState& G() { return GuiState::Get(); }
gui::LayoutPass& Pass() { return G().layout; }

// A fixed size of 0 in a style means none, while in the overrides 0 is a real size and only
// negative values are unset, so just the sizes above 0 are copied.
void FromStyle(LayoutNode& n, const GuiStyle& style) {
  n.marginLo[0] = style.margin.left;
  n.marginHi[0] = style.margin.right;
  n.marginLo[1] = style.margin.top;
  n.marginHi[1] = style.margin.bottom;
  n.naturalStretch[0] = style.stretchWidth;
  n.naturalStretch[1] = style.stretchHeight;
  if (style.fixedWidth > 0.0f) n.overrides.fixed[0] = style.fixedWidth;
  if (style.fixedHeight > 0.0f) n.overrides.fixed[1] = style.fixedHeight;
}

// For nodes that hold others. GetRect instead adds a leaf's padding to its natural size.
void WithPadding(LayoutNode& n, const GuiStyle& style) {
  n.padLo[0] = style.padding.left;
  n.padHi[0] = style.padding.right;
  n.padLo[1] = style.padding.top;
  n.padHi[1] = style.padding.bottom;
}

// Options given in the call win over the style's fixed sizes.
void Merge(gui::LayoutOverrides& into, GuiLayoutOptions options) {
  const gui::LayoutOverrides o = gui::LayoutOverrides::From(options);
  for (int axis = 0; axis < 2; ++axis) {
    // A size option drops the style's fixed size on that axis even when it sets no fixed size
    // itself: with a fixedWidth of 80 and MinWidth 120, fixed goes from 80 to -1 and the minimum
    // of 120 counts. An expand option alone leaves the fixed size in place, and Apply then ignores
    // the stretch.
    if (o.fixed[axis] >= 0.0f || o.min[axis] >= 0.0f || o.max[axis] >= 0.0f) into.fixed[axis] = o.fixed[axis];
    into.min[axis] = o.min[axis];
    into.max[axis] = o.max[axis];
    if (o.expand[axis] >= 0) into.expand[axis] = o.expand[axis];
  }
}

// In the event after the Layout pass: the next recorded node, if it is of the kind asked for.
const LayoutNode* Next(Kind kind) {
  gui::OwnerState& owner = *G().owner;
  gui::LayoutPass& p = Pass();
  // Only the kind is compared, so one leaf control in place of another goes unnoticed and takes
  // its rectangle. After the first mismatch the cursor can't be trusted to match the calls any
  // more, so the flag stays set and later requests also get null.
  if (owner.layoutBroken || p.cursor >= owner.layout.Size() || owner.layout.At(p.cursor).kind != kind) {
    owner.layoutBroken = true;
    return nullptr;
  }
  return &owner.layout.At(p.cursor++);
}

// Records (Layout event) or hands out (other events) one node; returns its rectangle and index.
std::pair<Rect, int> Take(const LayoutNode& node, int parent) {
  if (Pass().recording) return {Rect{}, G().owner->layout.Add(node, parent)};
  const LayoutNode* n = Next(node.kind);
  // The nodes lie in one vector, so the distance from the first one is the index. A missing node
  // gives an empty rectangle and -1.
  return {n ? n->ToRect() : Rect{}, n ? static_cast<int>(n - &G().owner->layout.At(0)) : -1};
}

// The group new calls go into, opening the implicit top-level root when no area is open.
int CurrentParent() {
  // The implicit root is recorded only once; later top-level calls push the same index again. They
  // thus continue one vertical column as large as the screen instead of each starting at the top.
  gui::LayoutPass& p = Pass();
  if (!p.open.empty()) return p.open.back();
  if (!p.topLevelTaken) {
    p.topLevelTaken = true;
    LayoutNode root;
    root.kind = Kind::Root;
    root.naturalMin[0] = root.naturalMax[0] = G().screenSize.x;
    root.naturalMin[1] = root.naturalMax[1] = G().screenSize.y;
    p.topLevel = Take(root, gui::LayoutTree::kRoot).second;
  }
  p.open.push_back(p.topLevel);
  return p.topLevel;
}

Rect TakeLeaf(LayoutNode& node) {
  if (!G().owner) return {};
  const int parent = CurrentParent();
  // CurrentParent may just have pushed the implicit root. It is removed again so that the stack is
  // empty between top-level calls and holds the root only beneath an open group.
  if (Pass().topLevel == parent && Pass().open.size() == 1) Pass().open.pop_back();
  return Take(node, parent).first;
}

// Width of the longest run of characters without whitespace. Each pass skips one whitespace
// character, so in "go  home" the second space yields an empty word, which isn't measured.
float WidestWord(const GuiStyle& style, std::string_view text) {
  float widest = 0.0f;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end > start)
      widest =
          std::max(widest, style.EffectiveFont().Measure(text.substr(start, end - start), style.EffectiveFontSize()).x);
    start = end + 1;
  }
  return widest;
}

Rect ContentRect(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
  if (!G().owner) return {};
  LayoutNode node;
  FromStyle(node, style);
  Merge(node.overrides, options);
  // Measuring is needed only while recording; in the other events the node serves just to compare
  // its kind.
  if (Pass().recording) {
    const glm::vec2 size = style.CalcSize(content);
    node.naturalMin[0] = node.naturalMax[0] = size.x;
    node.naturalMin[1] = node.naturalMax[1] = size.y;
    // Wrapped text may shrink down to its widest word, and its height is worked out in
    // LayoutTree::Calc once the width is known. That happens after this call has returned, hence
    // the copies of the text and style. A fixed height makes the second measurement pointless.
    if (style.wordWrap && !content.text.empty() && style.fixedHeight <= 0.0f) {
      node.naturalMin[0] = std::min(size.x, WidestWord(style, content.text) + style.padding.Horizontal());
      gui::WrappedText wrapped{std::string(content.text), content.image, style};
      wrapped.style.font = style.EffectiveFont();
      node.wrap = G().owner->layout.AddWrap(std::move(wrapped));
    }
  }
  return TakeLeaf(node);
}

// Opens no Gui group, unlike BeginArea: the tree computes the positions of nested nodes from the
// root's origin, not from the enclosing group. The background is left out of the Layout run, where
// the rectangle isn't known yet.
void BeginGroup(bool vertical, const GuiStyle& style, GuiLayoutOptions options) {
  if (!G().owner) return;
  LayoutNode node;
  node.kind = Kind::Group;
  node.vertical = vertical;
  FromStyle(node, style);
  WithPadding(node, style);
  Merge(node.overrides, options);
  const auto [rect, index] = Take(node, CurrentParent());
  Pass().open.push_back(index);
  if (!Pass().recording) Gui::Box(rect, {}, style);
}

// False (reported) when nothing of that kind is open.
bool EndNode(Kind kind, const char* call) {
  gui::LayoutPass& p = Pass();
  if (!G().owner) return false;
  // With a broken layout the indices on the stack may be -1 and tell nothing about kinds. Popping
  // without a check keeps Begin and End calls paired, and returning true lets the caller close its
  // Gui group too.
  if (G().owner->layoutBroken) {
    if (p.open.empty()) return false;
    p.open.pop_back();
    return true;
  }
  // The implicit root was opened by no Begin call, so no End call may close it. Kinds are compared
  // while recording only. On false the callers skip the matching Gui::EndGroup or
  // Gui::EndScrollView, which would otherwise close something opened by others.
  const bool topOnly = !p.open.empty() && p.open.back() == p.topLevel;
  if (p.open.empty() || topOnly || p.open.back() < 0 ||
      (p.recording && G().owner->layout.At(p.open.back()).kind != kind)) {
    G().ReportOnce(Cat("GUI: OnGUI of \"", G().OwnerName(), "\" called ", call, " without its Begin call"));
    return false;
  }
  p.open.pop_back();
  // Closing the outermost group also removes the implicit root that CurrentParent pushed beneath
  // it.
  if (!p.open.empty() && p.open.back() == p.topLevel && p.open.size() == 1) p.open.pop_back();
  return true;
}

// Roots (areas, windows) stack above whatever is open; -1 marks a root missing in this event.
void OpenRoot(const Rect& rect, const GuiStyle& style, bool grow) {
  // Takes just the padding from the style; size comes from the rectangle, with negative sizes
  // raised to 0. The parent is kRoot rather than CurrentParent(), so an area alone doesn't create
  // the implicit root.
  LayoutNode node;
  node.kind = Kind::Root;
  node.naturalMin[0] = node.naturalMax[0] = std::max(0.0f, rect.width);
  node.naturalMin[1] = node.naturalMax[1] = std::max(0.0f, rect.height);
  node.growToFit = grow;
  WithPadding(node, style);
  Pass().open.push_back(Take(node, gui::LayoutTree::kRoot).second);
}
}  // namespace

void GuiLayout::BeginArea(const Rect& rect, const GuiStyle& style) {
  // The root's nodes are placed from 0,0, so the Gui group is what moves them to the area's
  // position on the screen.
  Gui::BeginGroup(rect, {}, style);
  if (G().owner) OpenRoot(rect, style, false);
}

void GuiLayout::EndArea() {
  if (EndNode(Kind::Root, "GuiLayout::EndArea")) Gui::EndGroup();
}

void GuiLayout::BeginHorizontal(const GuiStyle& style, GuiLayoutOptions options) { BeginGroup(false, style, options); }
void GuiLayout::EndHorizontal() { EndNode(Kind::Group, "GuiLayout::EndHorizontal"); }
void GuiLayout::BeginVertical(const GuiStyle& style, GuiLayoutOptions options) { BeginGroup(true, style, options); }
void GuiLayout::EndVertical() { EndNode(Kind::Group, "GuiLayout::EndVertical"); }

void GuiLayout::FlexibleSpace() {
  if (!G().owner) return;
  LayoutNode node;
  const int parent = CurrentParent();
  // The parent's direction matters only while recording. In other events the parent can be -1, so
  // it must not be looked up.
  const bool vertical = !Pass().recording || G().owner->layout.At(parent).vertical;
  node.naturalStretch[vertical ? 1 : 0] = true;
  if (Pass().topLevel == parent && Pass().open.size() == 1) Pass().open.pop_back();
  Take(node, parent);
}

void GuiLayout::Space(float pixels) {
  if (!G().owner) return;
  LayoutNode node;
  const int parent = CurrentParent();
  const int axis = !Pass().recording || G().owner->layout.At(parent).vertical ? 1 : 0;
  // The space has no margins of its own but keeps those of its neighbours apart: between two
  // buttons with margins of 4, Space(10) gives 4 + 10 + 4 = 18 pixels instead of the usual 4.
  node.naturalMin[axis] = node.naturalMax[axis] = std::max(0.0f, pixels);
  if (Pass().topLevel == parent && Pass().open.size() == 1) Pass().open.pop_back();
  Take(node, parent);
}

bool GuiLayout::Button(const GuiContent& content, GuiLayoutOptions options) {
  return Button(content, Gui::Skin().button, options);
}
bool GuiLayout::Button(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
  return Gui::Button(ContentRect(content, style, options), content, style);
}
void GuiLayout::Label(const GuiContent& content, GuiLayoutOptions options) {
  Label(content, Gui::Skin().label, options);
}
void GuiLayout::Label(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
  Gui::Label(ContentRect(content, style, options), content, style);
}
void GuiLayout::Box(const GuiContent& content, GuiLayoutOptions options) { Box(content, Gui::Skin().box, options); }
void GuiLayout::Box(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
  Gui::Box(ContentRect(content, style, options), content, style);
}

float GuiLayout::HorizontalSlider(float value, float min, float max, GuiLayoutOptions options) {
  const GuiStyle& slider = Gui::Skin().horizontalSlider;
  const GuiStyle& thumb = Gui::Skin().horizontalSliderThumb;
  // Without a fixed thumb width the slider's height stands in for it. The slider is at least four
  // thumbs wide, so 40 pixels for a thumb of 10, and stretches beyond that.
  const float thumbWidth = thumb.fixedWidth > 0.0f ? thumb.fixedWidth : slider.fixedHeight;
  const glm::vec2 size(thumbWidth * 4.0f, std::max(slider.fixedHeight, thumb.fixedHeight));
  GuiStyle sized = GuiStyle::None();
  sized.margin = slider.margin;
  sized.stretchWidth = true;
  const Rect rect = GetRect(size, sized, options);
  return Gui::HorizontalSlider(rect, value, min, max, slider, thumb);
}

glm::vec2 GuiLayout::BeginScrollView(glm::vec2 scrollPosition, GuiLayoutOptions options) {
  return BeginScrollView(scrollPosition, Gui::Skin().scrollView, options);
}

glm::vec2 GuiLayout::BeginScrollView(glm::vec2 scrollPosition, const GuiStyle& style, GuiLayoutOptions options) {
  if (!G().owner) return scrollPosition;
  // A scroll view takes two nodes: the view, sized by its parent, and a detached group for the
  // content, which may be larger. The padding goes to the content, so it scrolls along.
  LayoutNode view;
  view.kind = Kind::ScrollView;
  FromStyle(view, style);
  Merge(view.overrides, options);
  const int parent = CurrentParent();
  LayoutNode content;
  content.kind = Kind::Group;
  WithPadding(content, style);
  Rect viewRect, contentRect;
  int contentIndex = -1;
  if (Pass().recording) {
    gui::LayoutTree& tree = G().owner->layout;
    const int viewIndex = tree.Add(view, parent);
    // Add may move the nodes in memory, so the view is looked up again by index instead of being
    // held by reference.
    contentIndex = tree.Add(content, gui::LayoutTree::kDetached);
    tree.At(viewIndex).content = contentIndex;
  } else {
    // Has to take the view before its content, the order in which they were recorded.
    const LayoutNode* v = Next(Kind::ScrollView);
    const LayoutNode* c = v ? Next(Kind::Group) : nullptr;
    if (v && c) {
      viewRect = v->ToRect();
      contentRect = {0.0f, 0.0f, c->size[0], c->size[1]};
      contentIndex = static_cast<int>(c - &G().owner->layout.At(0));
    }
  }
  // Pushed even when it is -1, so that EndScrollView finds an entry to pop.
  Pass().open.push_back(contentIndex);
  return Gui::BeginScrollView(viewRect, scrollPosition, contentRect, style);
}

void GuiLayout::EndScrollView() {
  if (EndNode(Kind::Group, "GuiLayout::EndScrollView")) Gui::EndScrollView();
}

Rect GuiLayout::Window(int id, const Rect& rect, const Gui::WindowFunction& contents, std::string_view title,
                       const GuiStyle& style, GuiLayoutOptions options) {
  if (!G().owner) return Gui::Window(id, rect, contents, title, style);
  Rect wanted = rect;
  const gui::LayoutOverrides o = gui::LayoutOverrides::From(options);
  if (o.fixed[0] >= 0.0f) wanted.width = o.fixed[0];
  if (o.fixed[1] >= 0.0f) wanted.height = o.fixed[1];
  Rect final = wanted;
  if (!Pass().recording) {
    // Looks at the window's root without moving the cursor, because OpenRoot takes that node
    // inside the callback. The size is needed earlier, for the window's frame, and may exceed the
    // wanted one as the root grows to fit its contents.
    const LayoutNode* n = Pass().cursor < G().owner->layout.Size() ? &G().owner->layout.At(Pass().cursor) : nullptr;
    if (n && n->kind == Kind::Root) final = {rect.x, rect.y, n->size[0], n->size[1]};
  }
  // The callback captures local variables by reference, so it has to run before Gui::Window
  // returns.
  return Gui::Window(
      id, final,
      [&](int windowId) {
        OpenRoot(wanted, style, true);
        if (contents) contents(windowId);
        EndNode(Kind::Root, "GuiLayout::Window (its contents)");
      },
      title, style);
}

Rect GuiLayout::GetRect(glm::vec2 contentSize, const GuiStyle& style, GuiLayoutOptions options) {
  if (!G().owner) return {};
  LayoutNode node;
  FromStyle(node, style);
  Merge(node.overrides, options);
  // The size given is that of the content alone: 40 by 20 with a padding of 5 on each side asks
  // for 50 by 30.
  node.naturalMin[0] = node.naturalMax[0] = std::max(0.0f, contentSize.x) + style.padding.Horizontal();
  node.naturalMin[1] = node.naturalMax[1] = std::max(0.0f, contentSize.y) + style.padding.Vertical();
  return TakeLeaf(node);
}

Rect GuiLayout::GetRect(const GuiContent& content, const GuiStyle& style, GuiLayoutOptions options) {
  return ContentRect(content, style, options);
}

Rect GuiLayout::GetAspectRect(float aspect, GuiLayoutOptions options) {
  if (!G().owner) return {};
  // Written as a negated comparison so that NaN is rejected as well; the height is later found by
  // dividing by this value.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
    G().ReportOnce(Cat("GUI: GuiLayout::GetAspectRect needs an aspect above 0, not ", aspect, "; using 1"));
    aspect = 1.0f;
  }
  LayoutNode node;
  node.aspect = aspect;
  // The natural width is 0, so the width comes from stretching or the options. At a width of 300
  // and an aspect of 2 the height becomes 150.
  node.naturalStretch[0] = true;
  Merge(node.overrides, options);
  return TakeLeaf(node);
}

}  // namespace engine
