#pragma once
// `fernhollow font-atlases --out DIR`: the UI's faces baked into their atlases as the window
// bakes them at start (desktop/UiRenderer), one file each, for a front end that loads them
// instead: the web page carries them in its data, since baking is a long task under a phone's
// CPU. Only a build with the window front end has it; elsewhere it says so and exits 1.
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddFontAtlasesCommand(CLI::App& app, CliContext& context);

}  // namespace fh
