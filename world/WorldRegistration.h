#pragma once

namespace world {

// Makes the world's components known to scene files.
void RegisterWorldComponents();

}  // namespace world
