#pragma once
// The game's scene list in build order, as progress/SceneIndices.h names it: the menu at 0, the
// hunt at 1 and the boot splash, where the game starts, at 2 (its own chain leads to the menu).
#include <string>
#include <vector>

#include "progress/SceneIndices.h"

namespace fh {

class Engine;

// Adds every scene to the engine in build order. The engine must have no scenes yet: a scene
// that lands at another index than its constant says is logged.
void AddGameScenes(Engine& engine);

// The scenes' names in build order, as AddGameScenes adds them (for checking a scene named on
// the command line before any engine exists).
const std::vector<std::string>& GameSceneNames();

}  // namespace fh
