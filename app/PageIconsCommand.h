#pragma once
// `fernhollow page-icons --out DIR`: the web page's icons, drawn from the generated grey wolf
// (art/Portrait, no window needed), as the page's build writes them beside the page:
//   icon-192.png, icon-512.png  the installed app's icons (manifest.webmanifest, purpose "any")
//   icon-maskable-512.png        the same head inside the middle 80% (purpose "maskable")
//   favicon-32.png               the tab's icon
#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

void AddPageIconsCommand(CLI::App& app, CliContext& context);
// Returns the exit code: 1 when a file could not be written.
int WritePageIcons(const std::string& folder, CliContext& context);

}  // namespace fh
