/*
 * Computes the rectangles for a recorded tree of layout requests, one axis at a time. For each
 * root, Calc climbs from the children to their parents and gathers the minimum size, maximum size
 * and stretching of each node; Set and Distribute then go back down and hand out the actual sizes
 * and positions. The x axis is finished before y starts, because the heights of wrapped text and
 * aspect rectangles are derived from final widths. Nodes refer to each other by index, as the
 * vector holding them may move while it grows.
 */
#include "engine/gui/GuiLayoutTree.h"

#include <algorithm>

namespace engine::gui {

// Negative values become 0, since a negative field would read as unset. Of two options of the same
// kind the later one wins.
LayoutOverrides LayoutOverrides::From(GuiLayoutOptions options) {
  LayoutOverrides o;
  for (const GuiLayoutOption& option : options) {
    const float v = std::max(0.0f, option.value);
    switch (option.kind) {
      case GuiLayoutOption::Kind::Width:
        o.fixed[0] = v;
        break;
      case GuiLayoutOption::Kind::Height:
        o.fixed[1] = v;
        break;
      case GuiLayoutOption::Kind::MinWidth:
        o.min[0] = v;
        break;
      case GuiLayoutOption::Kind::MinHeight:
        o.min[1] = v;
        break;
      case GuiLayoutOption::Kind::MaxWidth:
        o.max[0] = v;
        break;
      case GuiLayoutOption::Kind::MaxHeight:
        o.max[1] = v;
        break;
      case GuiLayoutOption::Kind::ExpandWidth:
        o.expand[0] = v > 0.0f;
        break;
      case GuiLayoutOption::Kind::ExpandHeight:
        o.expand[1] = v > 0.0f;
        break;
    }
  }
  return o;
}

// A fixed size beats the other options and cancels stretching, even when expanding was asked for.
void LayoutOverrides::Apply(int axis, float& lo, float& hi, bool& stretch) const {
  if (expand[axis] >= 0) stretch = expand[axis] == 1;
  if (fixed[axis] >= 0.0f) {
    lo = hi = fixed[axis];
    stretch = false;
    return;
  }
  // Replaces the natural minimum, so it can also lower it.
  if (min[axis] >= 0.0f) {
    lo = min[axis];
    hi = std::max(hi, lo);
  }
  // Applied after the minimum and so wins a conflict: a minimum of 100 with a maximum of 80 gives
  // 80. It can also raise the upper limit: a control of 50 with a maximum of 200 may grow to 200.
  if (max[axis] >= 0.0f) {
    hi = max[axis];
    lo = std::min(lo, hi);
    stretch = false;
  }
}

void LayoutTree::Clear() {
  nodes_.clear();
  wraps_.clear();
  roots_.clear();
}

int LayoutTree::Add(const LayoutNode& node, int parent) {
  const int index = Size();
  nodes_.push_back(node);
  if (parent == kRoot) {
    roots_.push_back(index);
  } else if (parent >= 0) {
    // The reference is taken after push_back, which may have moved the nodes. A kDetached node
    // enters neither list, so it is laid out only if a scroll view's content refers to it.
    LayoutNode& p = nodes_[parent];
    if (p.lastChild >= 0)
      nodes_[p.lastChild].nextSibling = index;
    else
      p.firstChild = index;
    p.lastChild = index;
  }
  return index;
}

int LayoutTree::AddWrap(WrappedText text) {
  wraps_.push_back(std::move(text));
  return static_cast<int>(wraps_.size()) - 1;
}

void LayoutTree::Compute() {
  for (int axis = 0; axis < 2; ++axis) {
    for (int root : roots_) {
      Calc(root, axis);
      LayoutNode& r = nodes_[root];
      // A window 200 high whose contents need 260 becomes 260 high; an area stays at 200 and its
      // contents run over.
      const float size = r.growToFit ? std::max(r.naturalMin[axis], r.min[axis]) : r.naturalMin[axis];
      Set(root, axis, 0.0f, size);
    }
  }
}

void LayoutTree::Calc(int index, int axis) {
  LayoutNode& n = nodes_[index];
  float lo = n.naturalMin[axis];
  float hi = n.naturalMax[axis];
  bool stretch = n.naturalStretch[axis];
  if (n.kind == LayoutNode::Kind::Leaf && axis == 1) {
    // The width in size[0] was set in the round for x.
    if (n.aspect > 0.0f) lo = hi = n.size[0] / n.aspect;
    if (n.wrap >= 0) {
      const WrappedText& w = wraps_[n.wrap];
      lo = hi = w.style.CalcHeight(GuiContent(w.text, w.image), n.size[0]);
    }
  } else if (n.kind == LayoutNode::Kind::Group || n.kind == LayoutNode::Kind::Root) {
    const bool main = (axis == 1) == n.vertical;
    float sumLo = 0.0f, sumHi = 0.0f, prevMargin = 0.0f;
    bool first = true;
    for (int c = n.firstChild; c >= 0; c = nodes_[c].nextSibling) {
      Calc(c, axis);
      const LayoutNode& child = nodes_[c];
      if (main) {
        // Neighbouring margins overlap instead of adding up: 4 after one child and 6 before the
        // next leave a gap of 6.
        const float gap = first ? child.marginLo[axis] : std::max(prevMargin, child.marginLo[axis]);
        sumLo += gap + child.min[axis];
        sumHi += gap + child.max[axis];
        prevMargin = child.marginHi[axis];
      } else {
        const float margins = child.marginLo[axis] + child.marginHi[axis];
        sumLo = std::max(sumLo, child.min[axis] + margins);
        sumHi = std::max(sumHi, child.max[axis] + margins);
      }
      stretch = stretch || child.stretch[axis];
      first = false;
    }
    // Adds the margin after the last child. Across the group's direction prevMargin is still 0, so
    // nothing changes.
    sumLo += prevMargin;
    sumHi += prevMargin;
    const float padding = n.padLo[axis] + n.padHi[axis];
    lo = std::max(lo, sumLo + padding);
    hi = std::max(hi, sumHi + padding);
  } else if (n.kind == LayoutNode::Kind::ScrollView) {
    Calc(n.content, axis);
    // Only the upper limit follows the content. The minimum doesn't, so that the view can be
    // smaller than what it scrolls.
    hi = std::max(hi, nodes_[n.content].max[axis]);
  }
  n.overrides.Apply(axis, lo, hi, stretch);
  n.min[axis] = lo;
  // std::clamp in Distribute requires a minimum no larger than the maximum.
  n.max[axis] = std::max(lo, hi);
  n.stretch[axis] = stretch;
}

void LayoutTree::Set(int index, int axis, float pos, float size) {
  LayoutNode& n = nodes_[index];
  n.pos[axis] = pos;
  n.size[axis] = size;
  if (n.kind == LayoutNode::Kind::ScrollView) {
    const LayoutNode& content = nodes_[n.content];
    // The content starts at its own origin and fills the view, or exceeds it: 300 high in a view
    // of 100, if 300 is its minimum.
    Set(n.content, axis, 0.0f, std::max(size, content.min[axis]));
  } else if (n.kind == LayoutNode::Kind::Group || n.kind == LayoutNode::Kind::Root) {
    Distribute(n, axis, pos + n.padLo[axis], size - n.padLo[axis] - n.padHi[axis]);
  }
}

// Along the group's axis: minimum sizes first, then growth towards the maximum sizes, then what
// is left shared by the stretching children. Across: the room, or the child's size within it.
void LayoutTree::Distribute(const LayoutNode& group, int axis, float pos, float size) {
  const int first = group.firstChild;
  if ((axis == 1) != group.vertical) {
    for (int c = first; c >= 0; c = nodes_[c].nextSibling) {
      const LayoutNode& child = nodes_[c];
      const float room = size - child.marginLo[axis] - child.marginHi[axis];
      // The minimum size holds even when the room is smaller, so a child may reach past its group.
      const float s =
          child.stretch[axis] ? std::max(room, child.min[axis]) : std::clamp(room, child.min[axis], child.max[axis]);
      Set(c, axis, pos + child.marginLo[axis], s);
    }
    return;
  }
  float margins = 0.0f, sumLo = 0.0f, sumHi = 0.0f, prevMargin = 0.0f;
  int stretching = 0;
  bool firstChild = true;
  for (int c = first; c >= 0; c = nodes_[c].nextSibling) {
    const LayoutNode& child = nodes_[c];
    margins += firstChild ? child.marginLo[axis] : std::max(prevMargin, child.marginLo[axis]);
    prevMargin = child.marginHi[axis];
    sumLo += child.min[axis];
    sumHi += child.max[axis];
    stretching += child.stretch[axis] ? 1 : 0;
    firstChild = false;
  }
  margins += prevMargin;
  const float room = size - margins;
  // Children of 50 to 100 and 50 to 150 in a room of 175 have sums of 100 and 250, so t is 0.5 and
  // they get 75 and 100.
  const float t = room <= sumLo ? 0.0f : (room >= sumHi || sumHi <= sumLo) ? 1.0f : (room - sumLo) / (sumHi - sumLo);
  // With 300 pixels of room for the same two children, both stretching, each gets 25 on top of its
  // maximum. If none stretches, the rest stays empty at the end.
  const float extra = stretching > 0 && room > sumHi ? (room - sumHi) / static_cast<float>(stretching) : 0.0f;
  float cursor = pos;
  prevMargin = 0.0f;
  firstChild = true;
  for (int c = first; c >= 0; c = nodes_[c].nextSibling) {
    const LayoutNode& child = nodes_[c];
    // Must follow the same margin rule as the sum above, or the children wouldn't fill the room
    // exactly.
    cursor += firstChild ? child.marginLo[axis] : std::max(prevMargin, child.marginLo[axis]);
    float s = child.min[axis] + t * (child.max[axis] - child.min[axis]);
    if (child.stretch[axis]) s += extra;
    Set(c, axis, cursor, s);
    cursor += s;
    prevMargin = child.marginHi[axis];
    firstChild = false;
  }
}

}  // namespace engine::gui
