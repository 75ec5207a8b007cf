#pragma once
// The game's scene list: build index and name of each scene, in build order. The game's
// folders load and test scenes by these; scenes/SceneList adds the builders in this order and
// checks itself against it. The menu comes first and the hunt second because the game takes
// them there; the boot splash comes after them but is the scene every run starts in
// (docs/scenes.md says why).
#include <string_view>

namespace fh {

inline constexpr int kMenuSceneIndex = 0;
inline constexpr int kHuntSceneIndex = 1;
inline constexpr int kBootSceneIndex = 2;
inline constexpr int kSceneCount = 3;

inline constexpr std::string_view kMenuSceneName = "MainMenu";
inline constexpr std::string_view kHuntSceneName = "Gameplay";
inline constexpr std::string_view kBootSceneName = "Boot";

}  // namespace fh
