#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace blocks {
class BlockSet;
}

namespace game {

// Hands the block set chosen in the start-game menu to the Map on the same object once its scene
// has loaded, before anything builds from the map's set; without a choice the map keeps its own.
class GameSetup : public engine::Component {
 public:
  // The player's choice; it outlives scenes and stays until another choice.
  static inline std::shared_ptr<blocks::BlockSet> blockSet;

  void OnSceneLoaded(int buildIndex) override;
};

}  // namespace game
