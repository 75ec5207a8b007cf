/*
 * Registers a subcommand that has WriteLevelNavMeshes fill the folder, then reports the count or
 * the error.
 */
#include "app/NavMeshesCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "scenes/levels/LevelNavMeshes.h"
#include "scenes/levels/LevelTable.h"

namespace fh {

void AddNavMeshesCommand(CLI::App& app, CliContext& context) {
  // Shared with the callback, which runs while the command line is parsed, after this function has
  // returned; `context` is held by reference and must last until then.
  auto folder = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("navmeshes", "Build every hunt level's navigation mesh into a folder");
  cmd->add_option("--out", *folder, "The folder the meshes go to")->required();
  cmd->callback([folder, &context] {
    std::string error;
    const int written = WriteLevelNavMeshes(*folder, error);
    // A negative count means failure; zero still takes the success path.
    if (written < 0) {
      context.err << "fernhollow: " << error << '\n';
      context.exitCode = 1;
      return;
    }
    context.out << written << (written == 1 ? " navigation mesh" : " navigation meshes") << " for " << kHuntLevelCount
                << " levels written to " << *folder << '\n';
  });
}

}  // namespace fh
