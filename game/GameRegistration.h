#pragma once

namespace game {

// Makes the game's components known to scene files by their class names.
void RegisterGameComponents();
// Every type the scenes may name: the engine's, the blocks', the world's, the renderer's, the player's and
// the game's.
void RegisterAllComponents();

}  // namespace game
