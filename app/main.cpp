#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#if defined(FERNHOLLOW_HAS_DESKTOP) || defined(FERNHOLLOW_HAS_WEB)
#include "app/PlayCommand.h"
#endif
#if defined(FERNHOLLOW_HAS_WEB)
#include "web/BrowserSaveStorage.h"
#include "app/PageOptions.h"
#include "web/WebGame.h"
#elif defined(FERNHOLLOW_HAS_DESKTOP)
#include "app/GalleryCommand.h"
#include "app/GalleryRun.h"
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#if defined(FERNHOLLOW_HAS_WEB)
  // The page plays, with its save in the browser's storage. The page's arguments (index.html
  // takes them from its address: ?render-scale=1 is --render-scale 1) may only choose how the
  // game draws: an address is anyone's link, so it must not move the save, the ad switch or the
  // store links. Others are logged and left out; ones that do not parse are logged and the game
  // plays without them.
  fh::SetPlayRunner(&fh::RunWebGame);
  const std::vector<std::string> pageDefaults = {"play", "--save", fh::kBrowserSavePath, "--ad-switch-url",
                                                 fh::kPageAdSwitchAddress};
  const std::vector<std::string> fromAddress = fh::LookOptionsOnly(args, std::cerr);
  if (!fromAddress.empty()) {
    std::vector<std::string> withPage = pageDefaults;
    withPage.insert(withPage.end(), fromAddress.begin(), fromAddress.end());
    const int code = fh::RunCli(withPage, std::cout, std::cerr);
    if (code != 2) return code;
    std::cerr << "fernhollow: the page's address asks for options that do not parse; playing without them\n";
  }
  args = pageDefaults;
#elif defined(FERNHOLLOW_HAS_DESKTOP)
  fh::SetPlayRunner(&fh::RunWindowGame);
  fh::SetGalleryRunner(&fh::RunGallery);
#endif
  return fh::RunCli(args, std::cout, std::cerr);
}
