#pragma once
// Options every command that runs the game shares (headless, and later play, autoplay, script):
// which save file, which random seed. Outside-service settings join this struct, so each
// game-running command gets them by calling AddRunOptions.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ServiceOptions.h"

namespace CLI {
class App;
}

namespace fh {

struct SaveOption {
  std::string save;  // empty: DefaultSavePath()
  std::filesystem::path Path() const;
};

struct RunOptions {
  SaveOption save;
  std::uint64_t seed = 0;  // seeds the engine's one random generator
  ServiceOptions services;  // ads, analytics, cloud check, ad switch (app/ServiceOptions.h)
};

// --save PATH on `command`.
void AddSaveOption(CLI::App& command, SaveOption& options);
// --save PATH, --seed N and the service options (AddServiceOptions) on `command`.
void AddRunOptions(CLI::App& command, RunOptions& options);

}  // namespace fh
