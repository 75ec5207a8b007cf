#include "scenes/levels/LevelNavMeshes.h"

#include <system_error>

#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/SceneIndices.h"
#include "scenes/SceneList.h"
#include "scenes/levels/LevelTable.h"

namespace fh {

int WriteLevelNavMeshes(const std::filesystem::path& folder, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // Only the files written now: a mesh in memory would answer a level instead of its file.
  Navigation::SetDiskCacheFolder(folder);
  Navigation::ClearMemoryCache();
  int written = 0;
  for (int level = 1; level <= kHuntLevelCount && error.empty(); ++level) {
    ProgressStore store;
    SeedFreshStore(store);
    store.Set(keys::kCurrentLevel, level);
    Engine engine(store, 1);
    AddGameScenes(engine);
    Navigation& navigation = engine.System<Navigation>();
    engine.StartScene(kHuntSceneIndex);
    engine.Step(1.0f / 60.0f);  // the scene's first frame makes its mesh
    if (navigation.MeshSource() == Navigation::Source::Built)
      ++written;
    else if (navigation.MeshSource() != Navigation::Source::Memory)
      error = "level " + std::to_string(level) + " has no navigation mesh (see the log)";
  }
  Navigation::SetDiskCacheFolder({});
  Navigation::ClearMemoryCache();
  return error.empty() ? written : -1;
}

}  // namespace fh
