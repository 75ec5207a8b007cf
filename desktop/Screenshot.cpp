#include "desktop/Screenshot.h"

#include <algorithm>

#include "backends/PngFile.h"
#include "desktop/GlApi.h"
#include "platform/Log.h"

namespace fh {

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run bottom up; images top down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

PixelImage Upscale(const PixelImage& image, int scale) {
  if (scale <= 1) return image;
  PixelImage out;
  out.width = image.width * scale;
  out.height = image.height * scale;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c)
        out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 +
                 static_cast<std::size_t>(c)] = image.At(x / scale, y / scale, c);
  return out;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
  return WritePngFile(file, image.width, image.height, image.rgba.data());
}

void WindowScreenshots::CaptureScreenshot(const std::string& fileName, int scale) {
  const std::filesystem::path name(fileName);
  if (fileName.empty() || name.has_parent_path() || name.filename() != name || fileName.find("..") != std::string::npos ||
      name.extension() != ".png") {
    Log("screenshot: refused the file name '" + fileName + "' (a plain name ending in .png is expected)");
    return;
  }
  // A huge factor would ask for gigabytes; 8 is more than any screen needs.
  pending_.push_back({fileName, std::clamp(scale, 1, 8)});
}

void WindowScreenshots::SavePending(int width, int height) {
  if (pending_.empty()) return;
  const PixelImage frame = ReadFramebuffer(width, height);
  for (const Request& r : pending_) {
    const std::filesystem::path file = folder_ / r.name;
    if (SavePng(Upscale(frame, r.scale), file)) Log("screenshot: saved " + file.string());
  }
  pending_.clear();
}

}  // namespace fh
