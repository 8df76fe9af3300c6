#pragma once
#include "engine/core/Component.h"
#include "fpskit/core/O_GeneralInfo.h"

namespace fpskit {

// The control side of a vehicle (entering, leaving, input); it has no behaviour yet.
class M_VehicleControl : public engine::Component {
 public:
  O_GeneralInfo root;  // not filled yet
};

}  // namespace fpskit
