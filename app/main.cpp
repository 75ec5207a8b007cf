#include <iostream>
#include <string>
#include <vector>

#include "app/Cli.h"
#if defined(FERNHOLLOW_HAS_DESKTOP)
#include "app/GalleryCommand.h"
#include "app/GalleryRun.h"
#include "app/PlayCommand.h"
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
#if defined(FERNHOLLOW_HAS_DESKTOP)
  fh::SetPlayRunner(&fh::RunWindowGame);
  fh::SetGalleryRunner(&fh::RunGallery);
#endif
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return fh::RunCli(args, std::cout, std::cerr);
}
