#include "app/RunOptions.h"

#include <CLI/CLI.hpp>

#include "app/SaveFile.h"

namespace fh {

std::filesystem::path SaveOption::Path() const { return save.empty() ? DefaultSavePath() : std::filesystem::path(save); }

void AddSaveOption(CLI::App& command, SaveOption& options) {
  // An empty path is a mistake (an unset variable in a shell line), not a wish for the default.
  command.add_option("--save", options.save, "Save file (default: " + DefaultSavePath().string() + ")")
      ->check(CLI::Validator(
          [](std::string& path) { return path.empty() ? std::string("the save file's path is empty") : std::string(); },
          "PATH"));
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
  AddSaveOption(command, options.save);
  command.add_option("--seed", options.seed, "Seed of the random generator; the same seed replays the same run")
      ->capture_default_str();
  AddServiceOptions(command, options.services);
}

}  // namespace fh
