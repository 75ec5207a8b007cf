#pragma once
// The GalleryRunner of a build with the front end: renders content/Gallery.h's shots and writes
// them to options.out, printing each file's path. 1 when no window could be opened or a file could
// not be written (each said on the error stream).
#include "app/CliContext.h"
#include "app/GalleryCommand.h"

namespace fh {

int RunGallery(const GalleryOptions& options, CliContext& context);

}  // namespace fh
