/*
 * Registers the retained UI's component types, each under the name that scene files use for it;
 * UIElement, being abstract, is not among them.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"

namespace engine {

void RegisterUiComponents() {
  ComponentTypes::Register<UICanvas>("UICanvas");
  ComponentTypes::Register<UIPanel>("UIPanel");
  ComponentTypes::Register<UIButton>("UIButton");
  ComponentTypes::Register<UIImage>("UIImage");
  ComponentTypes::Register<UIText>("UIText");
}

}  // namespace engine
