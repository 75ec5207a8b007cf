#include "scenes/SceneList.h"

#include "platform/Engine.h"
#include "scenes/HuntScene.h"
#include "scenes/BootScene.h"
#include "scenes/MenuScene.h"

namespace fh {

// Each scene's builder lives in its own file of scenes/; the order here is the build order.
void AddGameScenes(Engine& engine) {
  engine.AddScene("MainMenu", BuildMenuScene);
  engine.AddScene("Gameplay", BuildHuntScene);
  engine.AddScene("Boot", BuildBootScene);  // the scene the game starts in (docs/scenes.md)
}

}  // namespace fh
