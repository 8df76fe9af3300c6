#pragma once

namespace engine {

// Makes the retained UI's components known to scene files.
void RegisterUiComponents();

}  // namespace engine
