#include "app/GameSession.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "app/SaveFile.h"
#include "app/ServiceSet.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "kinds/StoreKeys.h"
#include "scenes/SaveNoticeOverlay.h"
#include "scenes/SceneList.h"

namespace fh {

void AddSessionOptions(CLI::App& command, SessionOptions& options) {
  AddRunOptions(command, options.run);
  // The validator returns an empty string to accept. An unknown scene therefore fails while the
  // command line is parsed, before a session exists, with the valid indexes and names listed.
  command.add_option("--start-scene", options.startScene, "Build index or name of the scene to start in (default: the boot splash)")
      ->check(CLI::Validator(
          [](std::string& input) -> std::string {
            if (GameSceneIndex(input) >= 0) return {};
            std::string known;
            const std::vector<std::string>& names = GameSceneNames();
            for (std::size_t i = 0; i < names.size(); ++i) known += (i ? ", " : "") + std::to_string(i) + " " + names[i];
            return "there is no scene '" + input + "' (scenes: " + known + ")";
          },
          "INDEX|NAME", "SCENE"));
  command.add_option("--clock", options.clock, "The device clock's start, \"YYYY-MM-DD HH:MM[:SS]\" local time (default: now)");
}

// A clock text that doesn't parse is logged and replaced by the current time, so a mistyped option
// doesn't end the run.
std::uint64_t ClockStart(const std::string& clockOption) {
  if (!clockOption.empty()) {
    if (auto t = ParseLocalTime(clockOption)) return *t;
    Log("The clock '" + clockOption + "' is not \"YYYY-MM-DD HH:MM[:SS]\"; the clock starts now instead");
  }
  return SystemLocalClock().NowTicks();
}

namespace {
std::unique_ptr<ProgressStore> OpenForSession(const std::filesystem::path& path, bool& inUse) {
  OpenedSave save = OpenSaveFile(path, SaveAccess::Play);
  // This writes the session's saveInUse_ in the middle of member initialisation. The field is
  // declared before store_, so its default of false has been applied already and can't overwrite
  // the result.
  inUse = save.inUse;
  return std::move(save.store);
}
}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : savePath_(options.run.save.Path()),
      store_(OpenForSession(savePath_, saveInUse_)),
      clock_(ClockStart(options.clock)),
      engine_(std::make_unique<Engine>(*store_, options.run.seed)),
      services_(std::make_unique<ServiceSet>(options.run.services, options.run.save.Path(), options.window)),
      startScene_(options.startScene) {
  services_->Wire(*engine_);
  // The engine gets a pointer to this session's own member, which has to stay at its address for
  // as long as the engine lives.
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
  BuildSaveNoticeOverlay(*engine_);
}

GameSession::~GameSession() {
  // The engine goes first: its behaviours may still reach the services while they are destroyed.
  engine_.reset();
}

// Text counts as an index only when the whole of it is a number. "2" is checked against the list's
// range, "-1" parses but falls outside it, and "2x" stops early and is looked up as a name, as is
// a number too large for an int.
int GameSceneIndex(std::string_view indexOrName) {
  const std::vector<std::string>& names = GameSceneNames();
  int index = -1;
  const char* end = indexOrName.data() + indexOrName.size();
  const auto [stop, error] = std::from_chars(indexOrName.data(), end, index);
  if (indexOrName.empty() || stop != end || error != std::errc()) {
    const auto it = std::find(names.begin(), names.end(), indexOrName);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
  return index >= 0 && index < static_cast<int>(names.size()) ? index : -1;
}

bool GameSession::Start() {
  if (saveInUse_) {
    Log("fernhollow: the save '" + savePath_.string() + "' cannot be played: " + store_->SaveProblem());
    return false;
  }
  int index = kBootSceneIndex;
  if (!startScene_.empty()) {
    index = GameSceneIndex(startScene_);
    if (index < 0 || index >= engine_->SceneCount()) {
      Log("There is no scene '" + startScene_ + "' to start in");
      return false;
    }
  }
  // The stored quality from the first frame, whatever scene the run starts in (the menu sets it
  // again when it opens).
  engine_->SetQualityLevel(store_->Get(keys::kQuality));
  engine_->StartScene(index);
  return true;
}

std::string GameSession::FlushSave() {
  if (saveInUse_) return {};  // refused at Start: nothing of this run was meant for the file
  // The commit comes first because SaveProblem is then read for its outcome.
  store_->Commit();
  if (store_->SaveProblem().empty()) return {};
  return "progress could not be saved to '" + savePath_.string() + "': " + store_->SaveProblem();
}

bool ReportUnsavedProgress(GameSession& session, std::ostream& err) {
  const std::string problem = session.FlushSave();
  if (problem.empty()) return false;
  err << "fernhollow: " << problem << '\n';
  return true;
}

void GameSession::Step(float dt) {
  // The clock moves before the engine, so code running in this frame reads a time that already
  // includes dt.
  clock_.AdvanceSeconds(dt);
  engine_->Step(dt);
}

}  // namespace fh
