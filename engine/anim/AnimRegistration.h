#pragma once

namespace engine {

// Makes clips loadable as assets and the Animation component known to scene files.
void RegisterAnimComponents();

}  // namespace engine
