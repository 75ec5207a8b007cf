#pragma once
// `fernhollow script FILE` and `fernhollow inspect`: the game run headless at 1/60 s frames,
// driven by a script of player steps (ScriptRunner.h), and the scene tree printed
// (SceneInspector.h).
//
//   fernhollow script FILE [run options] [--start-scene INDEX|NAME]
//       exit 0 when every expectation held; 1 naming the first that failed; 2 when the script
//       cannot be read or a line is not a valid step (and for any bad option)
//   fernhollow inspect [run options] [--start-scene INDEX|NAME] [--script FILE] [--after SECONDS]
//       the active scene's tree after the script, then after that many seconds (at most a day)
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddScriptCommands(CLI::App& app, CliContext& context);

}  // namespace fh
