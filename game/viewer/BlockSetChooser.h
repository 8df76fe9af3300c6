#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/Rect.h"

namespace blocks {
class BlockSet;
}

namespace game {

class BlockSetViewer;

// The block-set viewer's left column: the sets offered, the chosen one handed to the viewer on the
// same object; and the "Back" button at the bottom centre, which returns to the menu. It also
// owns the look both columns share.
class BlockSetChooser : public engine::Component {
 public:
  static constexpr const char* kBack = "Back";
  static constexpr const char* kMenuScene = "MainMenu";
  static constexpr float kListWidth = 180.0f;  // at a GUI scale of 1
  static constexpr float kRowHeight = 40.0f;

  std::vector<std::shared_ptr<blocks::BlockSet>> blockSetList;
  int32_t index = 0;
  glm::vec2 scrollPosition{0.0f};
  engine::Ref<BlockSetViewer> viewer;  // found at start

  static engine::FieldTable Fields();
  void Start() override;
  void OnGUI() override;

  // The set at `i`; null when `i` lies outside the list.
  std::shared_ptr<blocks::BlockSet> SetAt(int32_t i) const;

  // The list of set names in a box-styled area at `position`, scrolled by `scrollPosition`;
  // returns the index clicked, else `selected`.
  static int32_t DrawList(const engine::Rect& position, int32_t selected,
                          const std::vector<std::shared_ptr<blocks::BlockSet>>& list, glm::vec2& scrollPosition);
  // One row, highlighted when selected; true for a left-button press inside it.
  static bool DrawItem(std::string_view name, bool selected);

  // How large the viewer's GUI is drawn: 1 on a 720-pixel-high desktop screen, less on a small
  // screen, more on a large one or a phone (whose rows take a finger).
  static float Scale();
  // The skin scaled by Scale().
  static engine::GuiSkin Skin();
  // The width of each side column in GUI pixels; the columns leave Trackball's touch band free.
  static float ListWidth();
  // A side column: a panel with `heading` at the top over the list's rectangle, which is returned.
  static engine::Rect DrawColumn(bool right, std::string_view heading);
  // The rectangle DrawColumn gives its list.
  static engine::Rect ListRect(bool right);
  // The row highlight and the list headings.
  static engine::GuiStyle HighlightStyle();
  static engine::GuiStyle HeadingStyle();
  // A row's label: the label style with the box's inner margins, aligned middle-left.
  static engine::GuiStyle RowLabelStyle();
  // True for a left-button press inside `rect`.
  static bool PressedIn(const engine::Rect& rect);
};

}  // namespace game
