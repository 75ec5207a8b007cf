#pragma once
// `fernhollow gallery --out DIR`: the art rendered offscreen to PNG files, for a reviewer and the
// window tests. The drawing lives in desktop/ (above app/): the executable that has a window
// registers its runner with SetGalleryRunner before RunCli; without one, `gallery` says so and
// exits 1.
#include <string>

#include "app/CliContext.h"

namespace CLI {
class App;
}

namespace fh {

struct GalleryOptions {
  std::string out;  // the folder the pictures go to (made when missing)
  std::string shadows = "auto";  // "on": shadow maps at MED and HIGH on a software renderer too
};

using GalleryRunner = int (*)(const GalleryOptions& options, CliContext& context);
void SetGalleryRunner(GalleryRunner runner);

void AddGalleryCommand(CLI::App& app, CliContext& context);

}  // namespace fh
