#pragma once

namespace fpskit {

// Makes the kit's components known to scene files by their class names.
void RegisterFpsKitComponents();

}  // namespace fpskit
