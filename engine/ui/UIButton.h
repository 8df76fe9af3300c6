#pragma once
#include <memory>
#include <string>

#include "engine/ui/UIElement.h"

namespace engine {

class GameObject;
class Texture;

// A button that calls `operation`, a named operation (FieldTable::AddOperation) of a component on
// `target`, when clicked or tapped while it is interactable.
class UIButton : public UIElement {
 public:
  std::string text;
  std::shared_ptr<Texture> image;  // drawn in the button, above the text
  bool interactable = true;
  Ref<GameObject> target;
  std::string operation;

  static FieldTable Fields();
  void Draw(const Rect& rect, float scale) override;
  // Calls the operation, at most once a frame: a tap on a touch screen also arrives as a click.
  void Press();

 private:
  long long pressedFrame_ = -1;
};

}  // namespace engine
