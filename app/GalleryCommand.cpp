/*
 * Registers the `gallery` subcommand and forwards it to a runner held in one function-local static
 * slot, which stays null until SetGalleryRunner fills it.
 */
#include "app/GalleryCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace fh {

namespace {
GalleryRunner& GalleryRunnerSlot() {
  static GalleryRunner runner = nullptr;
  return runner;
}
}  // namespace

void SetGalleryRunner(GalleryRunner runner) { GalleryRunnerSlot() = runner; }

void AddGalleryCommand(CLI::App& app, CliContext& context) {
  // The callback runs during parsing, after this function has returned, so it shares ownership of
  // the options.
  auto options = std::make_shared<GalleryOptions>();
  CLI::App* cmd = app.add_subcommand("gallery", "Render each hunting ground to PNG files offscreen, for checking the art");
  cmd->add_option("--out", options->out, "The folder the pictures go to")->required();
  cmd->callback([options, &context] {
    // Read when the command runs, not when it is registered.
    if (!GalleryRunnerSlot()) {
      context.err << "fernhollow: this build has no window front end to render the gallery with\n";
      context.exitCode = 1;
      return;
    }
    context.exitCode = GalleryRunnerSlot()(*options, context);
  });
}

}  // namespace fh
