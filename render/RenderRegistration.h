#pragma once

namespace render {

// Makes the chunk renderer known to scene files.
void RegisterRenderComponents();

}  // namespace render
