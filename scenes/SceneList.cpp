#include "scenes/SceneList.h"

#include "platform/Engine.h"

namespace fh {

// Each scene's builder lives in its own file of scenes/; the order here is the build order.
void AddGameScenes(Engine& engine) {
  engine.AddScene("MainMenu", [](Engine&) {});  // menu scene builder: scenes/MenuScene
  engine.AddScene("Gameplay", [](Engine&) {});  // hunt scene builder: scenes/HuntScene
  engine.AddScene("Boot", [](Engine&) {});      // boot splash builder: scenes/BootScene
}

}  // namespace fh
