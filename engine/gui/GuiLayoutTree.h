#pragma once
#include <string>
#include <vector>

#include "engine/gui/Gui.h"

// Engine-internal: the layout requests of one OnGUI call and the rectangles computed from them.
namespace engine::gui {

// Requests from GuiLayoutOption values; negative fields are unset.
struct LayoutOverrides {
  float fixed[2] = {-1.0f, -1.0f};
  float min[2] = {-1.0f, -1.0f};
  float max[2] = {-1.0f, -1.0f};
  int expand[2] = {-1, -1};

  static LayoutOverrides From(GuiLayoutOptions options);
  void Apply(int axis, float& min, float& max, bool& stretch) const;
};

struct LayoutNode {
  enum class Kind : unsigned char { Leaf, Group, Root, ScrollView };
  Kind kind = Kind::Leaf;
  bool vertical = true;  // groups and roots
  // Asked for: sizes per axis (0 x, 1 y) before the overrides.
  float naturalMin[2] = {0, 0};
  float naturalMax[2] = {0, 0};
  bool naturalStretch[2] = {false, false};
  float marginLo[2] = {0, 0};
  float marginHi[2] = {0, 0};
  float padLo[2] = {0, 0};
  float padHi[2] = {0, 0};
  float aspect = 0.0f;  // > 0: height follows the width
  int wrap = -1;        // index of the wrapped text whose height follows the width
  LayoutOverrides overrides;
  int firstChild = -1;
  int lastChild = -1;
  int nextSibling = -1;
  int content = -1;        // scroll view: its content root
  bool growToFit = false;  // a root at least as big as its content (windows)
  // Worked out.
  float min[2] = {0, 0};
  float max[2] = {0, 0};
  bool stretch[2] = {false, false};
  float pos[2] = {0, 0};  // relative to the root's origin
  float size[2] = {0, 0};

  Rect ToRect() const { return {pos[0], pos[1], size[0], size[1]}; }
};

// A word-wrapped control: its height follows the width the layout gives it.
struct WrappedText {
  std::string text;
  Texture* image;
  GuiStyle style;  // with the font it was measured with when recorded
};

class LayoutTree {
 public:
  void Clear();
  static constexpr int kRoot = -1;      // a root's size is its natural size (windows may grow)
  static constexpr int kDetached = -2;  // laid out by its owner (a scroll view's content)
  // Appends a node under `parent`, or as kRoot or kDetached.
  int Add(const LayoutNode& node, int parent);
  int AddWrap(WrappedText text);
  LayoutNode& At(int index) { return nodes_[index]; }
  const LayoutNode& At(int index) const { return nodes_[index]; }
  int Size() const { return static_cast<int>(nodes_.size()); }
  // Widths first, then heights, which may follow the widths.
  void Compute();

 private:
  void Calc(int index, int axis);
  void Set(int index, int axis, float pos, float size);
  void Distribute(const LayoutNode& group, int axis, float pos, float size);

  std::vector<LayoutNode> nodes_;
  std::vector<WrappedText> wraps_;
  std::vector<int> roots_;
};

}  // namespace engine::gui
