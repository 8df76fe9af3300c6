#pragma once

namespace player {

// Makes the player's components known to scene files.
void RegisterPlayerComponents();

}  // namespace player
