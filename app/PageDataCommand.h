#pragma once
// `fernhollow page-data --out DIR`: what the web page carries in its data instead of making it at
// start, as the window makes it (desktop/MadeAhead: the UI's font atlases, the landscape's two
// pictures), because under a phone's CPU making it is a long task at the page's start. Only a
// build with the window front end has it; elsewhere it says so and exits 1.
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddPageDataCommand(CLI::App& app, CliContext& context);

}  // namespace fh
