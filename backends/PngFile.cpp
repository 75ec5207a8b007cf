/*
 * Writes RGBA pixels as a PNG, four bytes each and rows packed without gaps; an empty size or null
 * pixels fail before stb is called.
 */
#include "backends/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/Log.h"

namespace fh {

bool WritePngFile(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba || !stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4)) {
    Log("png: could not write " + file.string());
    return false;
  }
  return true;
}

}  // namespace fh
