#include "app/GameSession.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/SaveFile.h"
#include "app/ServiceSet.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "scenes/SceneList.h"

namespace fh {

void AddSessionOptions(CLI::App& command, SessionOptions& options) {
  AddRunOptions(command, options.run);
  command.add_option("--start-scene", options.startScene, "Build index or name of the scene to start in (default: the boot splash)");
  command.add_option("--clock", options.clock, "The device clock's start, \"YYYY-MM-DD HH:MM[:SS]\" local time (default: now)");
}

std::uint64_t ClockStart(const std::string& clockOption) {
  if (!clockOption.empty()) {
    if (auto t = ParseLocalTime(clockOption)) return *t;
    Log("The clock '" + clockOption + "' is not \"YYYY-MM-DD HH:MM[:SS]\"; the clock starts now instead");
  }
  return SystemLocalClock().NowTicks();
}

GameSession::GameSession(const SessionOptions& options)
    : store_(OpenSave(options.run.save.Path())),
      clock_(ClockStart(options.clock)),
      engine_(std::make_unique<Engine>(*store_, options.run.seed)),
      services_(std::make_unique<ServiceSet>(options.run.services, options.run.save.Path(), options.window)),
      startScene_(options.startScene) {
  services_->Wire(*engine_);
  engine_->Services().Set<LocalClock>(&clock_);
  // Navigation meshes are kept beside the save, so a later launch loads a level's mesh instead of
  // building it; in the window a build that has to happen runs on a worker thread, headless runs
  // build in the frame so they replay exactly.
  Navigation::SetDiskCacheFolder(options.run.save.Path().parent_path() / "navmesh");
#if defined(FH_NO_THREADS)
  engine_->System<Navigation>().buildOnWorker = false;
#else
  engine_->System<Navigation>().buildOnWorker = options.window;
#endif
  AddGameScenes(*engine_);
}

GameSession::~GameSession() {
  // The engine goes first: its behaviours may still reach the services while they are destroyed.
  engine_.reset();
}

bool GameSession::Start() {
  int index = kBootSceneIndex;
  if (!startScene_.empty()) {
    char* end = nullptr;
    const long n = std::strtol(startScene_.c_str(), &end, 10);
    index = (end && *end == '\0') ? static_cast<int>(n) : engine_->SceneIndex(startScene_);
    if (index < 0 || index >= engine_->SceneCount()) {
      Log("There is no scene '" + startScene_ + "' to start in");
      return false;
    }
  }
  engine_->StartScene(index);
  return true;
}

void GameSession::Step(float dt) {
  clock_.AdvanceSeconds(dt);
  engine_->Step(dt);
}

}  // namespace fh
