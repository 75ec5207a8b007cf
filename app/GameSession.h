#pragma once
// One run of the game as every command starts it: the save file opened, the engine seeded, the
// outside services wired, the scene list added. Headless runs step it at a fixed frame time;
// the window steps it at the measured one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/RunOptions.h"
#include "platform/Engine.h"
#include "platform/LocalClock.h"
#include "platform/ProgressStore.h"

namespace CLI {
class App;
}

namespace fh {

class ServiceSet;

// What a game-running command takes beyond the save and the seed.
struct SessionOptions {
  RunOptions run;
  std::string startScene;  // build index or name; empty: the boot splash
  std::string clock;       // the local clock's first moment, "YYYY-MM-DD HH:MM[:SS]"; empty: now
  bool window = false;     // a window runs it: the rewarded video is an overlay the player ends
};

// --save, --seed, the service settings, --start-scene, --clock.
void AddSessionOptions(CLI::App& command, SessionOptions& options);

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Engine& GetEngine() { return *engine_; }
  ProgressStore& Store() { return *store_; }
  // The device clock of this run: it moves on with every frame's real time (and `clock +S`).
  ManualLocalClock& Clock() { return clock_; }
  ServiceSet& Services() { return *services_; }

  // Starts the scene the options name, else the boot splash. False, with a log line, when no
  // such scene exists or another process holds the save (the run is refused).
  bool Start();
  // Commits what is left; why progress could not be saved (a line for the command line, naming
  // the file), or "" when all of it is in the file.
  std::string FlushSave();
  // One frame of `dt` real seconds.
  void Step(float dt);

 private:
  // Before the store: its opening sets them.
  std::filesystem::path savePath_;
  bool saveInUse_ = false;
  std::unique_ptr<ProgressStore> store_;
  ManualLocalClock clock_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ServiceSet> services_;
  std::string startScene_;
};

// The build index of a game scene named by its index ("0") or its name ("MainMenu"); -1 when
// there is no such scene.
int GameSceneIndex(std::string_view indexOrName);

// Writes FlushSave's line to `err`; true when progress could not be saved (the command then
// exits 1, whatever it did).
bool ReportUnsavedProgress(GameSession& session, std::ostream& err);

// The local clock's start for a run: --clock "YYYY-MM-DD HH:MM" when given, else now.
std::uint64_t ClockStart(const std::string& clockOption);

}  // namespace fh
