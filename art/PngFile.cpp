/*
 * Encodes RGBA pixels to PNG in memory, then hands the finished bytes to WriteRegularFile.
 */
#include "art/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/RegularFile.h"

namespace fh {

bool WritePngFile(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                  std::string& problem) {
  std::string png;
  // stb takes a plain function pointer, so the lambda captures nothing and gets the string through
  // `context`.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // Rows are tightly packed: width * 4 bytes each.
  if (width <= 0 || height <= 0 || !rgba || !stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
    problem = "the picture could not be encoded";
    return false;
  }
  return WriteRegularFile(file, png, problem);
}

}  // namespace fh
