/*
 * Ties the fields of the save and run options to command-line flags, and turns an empty save path
 * into the default one.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>

#include "app/SaveFile.h"

namespace fh {

std::filesystem::path SaveOption::Path() const { return save.empty() ? DefaultSavePath() : std::filesystem::path(save); }

void AddSaveOption(CLI::App& command, SaveOption& options) {
  // The default path goes into the help text only; options.save stays empty and Path() works the
  // default out on use.
  command.add_option("--save", options.save, "Save file (default: " + DefaultSavePath().string() + ")");
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
  AddSaveOption(command, options.save);
  command.add_option("--seed", options.seed, "Seed of the random generator; the same seed replays the same run")
      ->capture_default_str();
  AddServiceOptions(command, options.services);
}

}  // namespace fh
