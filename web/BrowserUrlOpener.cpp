#include "web/BrowserUrlOpener.h"

#include <emscripten.h>

#include <string>

#include "platform/Log.h"

namespace fh {
namespace {

// A new tab at `address`; 1 when the browser opened one. "noopener" would make window.open answer
// null even for a tab it opened, so the tab's way back to the game is cut by hand instead.
EM_JS(int, OpenTab, (const char* address), {
  var tab = window.open(UTF8ToString(address), '_blank');
  if (!tab) return 0;
  try {
    tab.opener = null;
  } catch (e) {
  }
  return 1;
});

}  // namespace

bool BrowserUrlOpener::Open(std::string_view address) {
  if (!links_.IsLink(address)) {
    Log("UrlOpener: refused to open '" + std::string(address) + "': it is not one of the configured store links");
    return false;
  }
  // The game's button fires in the frame after the tap, well inside the tap's user activation,
  // so the browser takes the tab as asked for by the player.
  const std::string text(address);
  if (OpenTab(text.c_str())) return true;
  Log("UrlOpener: the browser did not open a tab for '" + text + "' (a pop-up blocker?)");
  return false;
}

}  // namespace fh
