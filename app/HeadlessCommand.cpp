#include "app/HeadlessCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "app/SaveFile.h"
#include "app/ServiceSet.h"
#include "scenes/SceneList.h"
#include "platform/Engine.h"

namespace fh {

void AddHeadlessCommand(CLI::App& app, CliContext& context) {
  auto options = std::make_shared<HeadlessOptions>();
  CLI::App* cmd = app.add_subcommand("headless", "Run the game without a window at a fixed frame time");
  AddRunOptions(*cmd, options->run);
  cmd->add_option("--frames", options->frames, "Number of frames to run")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  cmd->add_option("--dt", options->dt, "Frame time in seconds")
      ->check(CLI::Range(1e-6f, 1.0f))
      ->capture_default_str();
  cmd->callback([options, &context] { context.exitCode = RunHeadless(*options, context); });
}

int RunHeadless(const HeadlessOptions& options, CliContext& context) {
  std::unique_ptr<ProgressStore> store = OpenSave(options.run.save.Path());
  // Declared before the engine: the services outlive it.
  ServiceSet services(options.run.services, options.run.save.Path(), /*window=*/false);
  Engine engine(*store, options.run.seed);
  services.Wire(engine);
  AddGameScenes(engine);
  if (engine.SceneCount() > 0) engine.StartScene(0);

  int frame = 0;
  for (; frame < options.frames && !engine.QuitRequested(); ++frame) engine.Step(options.dt);

  context.out << "headless: " << frame << " frames of " << options.dt << " s, game time " << engine.GameTime()
              << " s, scene '" << (engine.ActiveSceneIndex() >= 0 ? engine.ActiveSceneName() : std::string())
              << "'\n";
  return 0;
}

}  // namespace fh
