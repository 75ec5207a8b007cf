#pragma once
// The game's scene list in build order. Most of the game takes build index 0 as the menu and
// build index 1 as the hunt; the boot splash comes after them in the list but is the scene the
// game starts in (its own chain leads to "MainMenu").
#include <string>
#include <vector>

namespace fh {

class Engine;

inline constexpr int kMenuSceneIndex = 0;  // "MainMenu"
inline constexpr int kHuntSceneIndex = 1;  // "Gameplay"
inline constexpr int kBootSceneIndex = 2;  // "Boot"

// Adds every scene to the engine in build order.
void AddGameScenes(Engine& engine);

// The scenes' names in build order, as AddGameScenes adds them (for checking a scene named on
// the command line before any engine exists).
const std::vector<std::string>& GameSceneNames();

}  // namespace fh
