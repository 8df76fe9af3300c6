#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// What a hittable object is made of, which chooses the impact effect a shot leaves on it.
class M_Surface : public engine::Component {
 public:
  enum class Surface { Water = 0, Wood = 1, Metal = 2, Rock = 3, Electrical = 4, Blood = 5, Zombie = 6 };
  static const std::vector<std::pair<std::string, Surface>>& SurfaceNames();

  Surface surfaceProp = Surface::Rock;

  static engine::FieldTable Fields();
};

}  // namespace fpskit
