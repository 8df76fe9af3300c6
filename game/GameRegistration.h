#pragma once

namespace game {

// Makes the game's components known to scene files by their class names.
void RegisterGameComponents();

}  // namespace game
