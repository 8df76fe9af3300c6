#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Font.h"
#include "engine/gui/GuiStyle.h"

namespace game {

// Base of the menu scene's menus: a column of buttons in the bottom-left corner, over the
// background picture, drawn with the menu's font. One menu of an object is enabled at a time.
class AbstractMenu : public engine::Component {
 public:
  engine::Font font;

  static engine::FieldTable Fields();

  // The menu is pressed directly; the on-screen stick and buttons would only cover it.
  void OnEnable() override;
  void OnGUI() override;

  // The screen less a margin of 8 % of the screen width on the left and at the bottom.
  static engine::Rect GetMenuArea();
  // The skin the menus draw with (on top of the current one, whose font it uses), scaled for the screen.
  static engine::GuiSkin MenuSkin();
  // A button of the menu's column, at least a width that scales with the screen, so that the column lines up.
  static bool MenuButton(const engine::GuiContent& content);

 protected:
  virtual void OnMenuGUI() {}

  // Disables this menu and enables the menu of type T on the same object.
  template <class T>
  void SwitchTo() {
    T* next = gameObject().GetComponent<T>();
    if (!next) return;
    SetEnabled(false);
    next->SetEnabled(true);
  }
};

}  // namespace game
