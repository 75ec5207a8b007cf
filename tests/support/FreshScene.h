#pragma once
// One of the game's scenes built from a fresh store (with what `adjust` writes into it first) and
// run for one frame, so its behaviours have set their labels: what the screen layout tests lay out.
#include <functional>

#include "platform/Engine.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "scenes/SceneList.h"

namespace fh::test {

struct FreshScene {
  ProgressStore store;
  Engine engine{store, 1};

  explicit FreshScene(int scene, const std::function<void(ProgressStore&)>& adjust = {}) {
    SeedFreshStore(store);
    if (adjust) adjust(store);
    AddGameScenes(engine);
    engine.StartScene(scene);
    engine.Step(1.0f / 60.0f);
  }
};

}  // namespace fh::test
