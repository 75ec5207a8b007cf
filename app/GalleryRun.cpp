/*
 * Renders all the shots in one call and then writes them out one by one, once the output folder is
 * known to exist.
 */
#include "app/GalleryRun.h"

#include <filesystem>
#include <system_error>

#include "content/Gallery.h"

namespace fh {

int RunGallery(const GalleryOptions& options, CliContext& context) {
  // With an error code passed in, a failure is reported here instead of thrown; a folder that
  // already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  if (ec) {
    context.err << "fernhollow: cannot make the folder '" << options.out << "': " << ec.message() << "\n";
    return 1;
  }
  const std::vector<GalleryPicture> pictures = RenderGallery(GalleryShots(), options.shadows == "on");
  if (pictures.empty()) {
    context.err << "fernhollow: no window with OpenGL 3.3 could be opened to draw the gallery\n";
    return 1;
  }
  // A failed write does not stop the others: one failure among three pictures still prints two
  // paths, and the exit code is 1.
  int failed = 0;
  for (const GalleryPicture& p : pictures) {
    const std::filesystem::path file = std::filesystem::path(options.out) / p.file;
    if (SavePng(p.image, file)) {
      context.out << file.string() << "\n";
    } else {
      context.err << "fernhollow: cannot write '" << file.string() << "'\n";
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace fh
