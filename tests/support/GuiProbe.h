#pragma once
#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace testing_support {

// A component whose OnGUI runs the given function.
class GuiProbe : public engine::Component {
 public:
  explicit GuiProbe(std::function<void()> onGui) : onGui_(std::move(onGui)) {}
  void OnGUI() override { onGui_(); }

 private:
  std::function<void()> onGui_;
};

}  // namespace testing_support
