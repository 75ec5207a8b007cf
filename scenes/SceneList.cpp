#include "scenes/SceneList.h"

#include "platform/Engine.h"
#include "scenes/HuntScene.h"
#include "scenes/BootScene.h"
#include "scenes/MenuScene.h"

namespace fh {

// Each scene's builder lives in its own file of scenes/; the order here is the build order.
void AddGameScenes(Engine& engine) {
  const std::vector<std::string>& names = GameSceneNames();
  engine.AddScene(names[kMenuSceneIndex], BuildMenuScene);
  engine.AddScene(names[kHuntSceneIndex], BuildHuntScene);
  engine.AddScene(names[kBootSceneIndex], BuildBootScene);  // the scene the game starts in (docs/scenes.md)
}

const std::vector<std::string>& GameSceneNames() {
  static const std::vector<std::string> names = {"MainMenu", "Gameplay", "Boot"};
  return names;
}

}  // namespace fh
