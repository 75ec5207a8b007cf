// `fernhollow navmeshes`: the meshes a game ships, and a hunt of the same build that loads its
// level's mesh from them instead of building it, leaving its own disk cache empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/Navigation.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/SceneIndices.h"
#include "scenes/SceneList.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

TEST(NavMeshesCommandTest, EveryLevelLoadsItsMeshFromTheShippedFolder) {
  const test::TempDir shipped;
  const test::CliResult made = test::Cli({"navmeshes", "--out", shipped.Path().string()});
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_FALSE(std::filesystem::is_empty(shipped.Path()));

  const test::TempDir cache;
  Navigation::SetDiskCacheFolder(cache.Path());
  Navigation::SetShippedFolder(shipped.Path());
  for (int level : {1, 10}) {
    SCOPED_TRACE(level);
    Navigation::ClearMemoryCache();
    ProgressStore store;
    SeedFreshStore(store);
    store.Set(keys::kCurrentLevel, level);
    Engine engine(store, 1);
    AddGameScenes(engine);
    engine.System<Navigation>();
    engine.StartScene(kHuntSceneIndex);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.System<Navigation>().MeshSource(), Navigation::Source::Shipped);
  }
  EXPECT_TRUE(std::filesystem::is_empty(cache.Path()));
  Navigation::SetDiskCacheFolder({});
  Navigation::SetShippedFolder({});
  Navigation::ClearMemoryCache();
}

}  // namespace
}  // namespace fh
