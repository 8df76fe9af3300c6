#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "fpskit/core/FPS_Root.h"

namespace fpskit {

// A placeholder for a table of callbacks by kind; its list is never made.
class FPS_Callback : public FPS_Root {
 public:
  struct DelegateObjects {
    enum class DelegateTypes { OnInputMovementVector = 0 };
  };

  static inline std::optional<std::vector<DelegateObjects>> delegateList;

  static void OnInputMovementVector(glm::vec3) {}

 private:
  static void EnterList() {}
};

}  // namespace fpskit
