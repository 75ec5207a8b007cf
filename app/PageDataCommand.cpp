/*
 * Registers a subcommand that writes the page's made-ahead data in a build with the desktop front
 * end, and fails with a message in one without it.
 */
#include "app/PageDataCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#ifdef FERNHOLLOW_HAS_DESKTOP
#include "desktop/MadeAhead.h"
#endif

namespace fh {

void AddPageDataCommand(CLI::App& app, CliContext& context) {
  // The option writes into this string during parsing and the callback reads it later, so both
  // need it to outlive this function.
  auto folder = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("page-data", "Make the web page's font atlases and landscape pictures into a folder");
  cmd->add_option("--out", *folder, "The folder they go to")->required();
  // The choice is made at compile time, so the subcommand is listed in either build and only its
  // action differs.
  cmd->callback([folder, &context] {
#ifdef FERNHOLLOW_HAS_DESKTOP
    std::string reason;
    if (!WriteMadeAhead(*folder, reason)) {
      context.err << "fernhollow: the page's data could not be written to " << *folder << " (" << reason << ")\n";
      context.exitCode = 1;
      return;
    }
    context.out << "the page's font atlases and landscape pictures written to " << *folder << '\n';
#else
    context.err << "fernhollow: this build has no window front end, so nothing to make for the page\n";
    context.exitCode = 1;
#endif
  });
}

}  // namespace fh
