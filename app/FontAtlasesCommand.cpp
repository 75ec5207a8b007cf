/*
 * Registers the subcommand that has the UI renderer write its font atlases to a folder, and
 * reports the outcome through the shared CliContext.
 */
#include "app/FontAtlasesCommand.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#ifdef FERNHOLLOW_HAS_DESKTOP
#include "desktop/UiRenderer.h"
#endif

namespace fh {

void AddFontAtlasesCommand(CLI::App& app, CliContext& context) {
  // Shared with the callback, which runs while the command line is parsed, after this function has
  // returned; a plain local string would be gone by then.
  auto folder = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("font-atlases", "Bake the UI's font atlases into a folder (the web page ships them)");
  cmd->add_option("--out", *folder, "The folder the atlases go to")->required();
  cmd->callback([folder, &context] {
#ifdef FERNHOLLOW_HAS_DESKTOP
    std::string reason;
    if (!UiRenderer::WriteFontAtlases(*folder, reason)) {
      context.err << "fernhollow: the font atlases could not be written to " << *folder << " (" << reason << ")\n";
      context.exitCode = 1;
      return;
    }
    context.out << "font atlases written to " << *folder << '\n';
#else
    context.err << "fernhollow: this build has no window front end, so no fonts to bake\n";
    context.exitCode = 1;
#endif
  });
}

}  // namespace fh
