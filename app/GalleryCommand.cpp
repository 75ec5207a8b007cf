/*
 * Connects the `gallery` subcommand to a runner held in a per-options-type slot: parsing fills the
 * options, then the callback passes them to the runner and keeps its result as the exit code.
 */
#include "app/GalleryCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "app/FrontEndRunner.h"
#include "app/ShadowsOption.h"

namespace fh {

using GallerySlot = FrontEndRunner<GalleryOptions>;

void SetGalleryRunner(GalleryRunner runner) { GallerySlot::Set(runner); }

void AddGalleryCommand(CLI::App& app, CliContext& context) {
  auto options = std::make_shared<GalleryOptions>();
  CLI::App* cmd = app.add_subcommand("gallery",
                                     "Render every animal standing and walking, every wolf coat and each hunting "
                                     "ground to PNG files offscreen, for checking the art");
  cmd->add_option("--out", options->out, "The folder the pictures go to")->required();
  AddShadowsOption(*cmd, options->shadows);
  cmd->callback([options, &context] {
    // The text completes the slot's "no window front end" message, hence its leading space.
    context.exitCode = GallerySlot::Run(*options, context, " to render the gallery with");
  });
}

}  // namespace fh
