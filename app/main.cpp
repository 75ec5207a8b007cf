#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#if defined(FERNHOLLOW_HAS_DESKTOP) || defined(FERNHOLLOW_HAS_WEB)
#include "app/PlayCommand.h"
#endif
#if defined(FERNHOLLOW_HAS_WEB)
#include "web/BrowserSaveStorage.h"
#include "web/WebGame.h"
#elif defined(FERNHOLLOW_HAS_DESKTOP)
#include "app/GalleryCommand.h"
#include "app/GalleryRun.h"
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#if defined(FERNHOLLOW_HAS_WEB)
  // The page plays, with its save in the browser's storage.
  fh::SetPlayRunner(&fh::RunWebGame);
  if (args.empty()) args = {"play", "--save", fh::kBrowserSavePath, "--ad-switch-url", fh::kPageAdSwitchAddress};
#elif defined(FERNHOLLOW_HAS_DESKTOP)
  fh::SetPlayRunner(&fh::RunWindowGame);
  fh::SetGalleryRunner(&fh::RunGallery);
#endif
  return fh::RunCli(args, std::cout, std::cerr);
}
