/*
 * Registers the game's scenes with the engine from one table and lists their names in the same
 * order. A row's position must equal its build index, which is checked at compile time and again
 * against the index the engine returns.
 */
#include "scenes/SceneList.h"

#include <iterator>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/BootScene.h"
#include "scenes/HuntScene.h"
#include "scenes/MenuScene.h"

namespace fh {

namespace {

struct SceneEntry {
  int index;
  std::string_view name;
  void (*build)(Engine&);
};

// Each scene's builder lives in its own file of scenes/; the order here is the build order.
constexpr SceneEntry kScenes[] = {
    {kMenuSceneIndex, kMenuSceneName, BuildMenuScene},
    {kHuntSceneIndex, kHuntSceneName, BuildHuntScene},
    {kBootSceneIndex, kBootSceneName, BuildBootScene},  // the scene the game starts in (docs/scenes.md)
};

// Row i must carry index i, so swapping two rows stops the build.
constexpr bool InBuildOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i)
    if (kScenes[i].index != i) return false;
  return true;
}
// The order check alone would pass a table that lacks its last row.
static_assert(std::size(kScenes) == kSceneCount, "one builder per scene of progress/SceneIndices.h");
static_assert(InBuildOrder(), "the scenes are added in the order of their build indices");

}  // namespace

void AddGameScenes(Engine& engine) {
  for (const SceneEntry& scene : kScenes) {
    const int index = engine.AddScene(std::string(scene.name), scene.build);
    // A mismatch is only logged, and the remaining scenes are still added.
    if (index != scene.index)
      Log("AddGameScenes: \"" + std::string(scene.name) + "\" landed at build index " + std::to_string(index) +
          " instead of " + std::to_string(scene.index) + "; the engine already had scenes");
  }
}

const std::vector<std::string>& GameSceneNames() {
  // Built on the first call and kept, so the returned reference stays valid; names[i] belongs to
  // build index i.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const SceneEntry& scene : kScenes) list.emplace_back(scene.name);
    return list;
  }();
  return names;
}

}  // namespace fh
