#pragma once
// The window side of screenshots: the pixels of the frame just drawn, saved as PNG with
// stb_image_write. Requests (ScreenCapture, from ScreenShotScript) wait until the frame is drawn.
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ScreenCapture.h"

namespace fh {

// RGBA pixels, top row first.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t At(int x, int y, int channel) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                static_cast<std::size_t>(channel)];
  }
};

// The default framebuffer's pixels (call after drawing, before the swap).
PixelImage ReadFramebuffer(int width, int height);
// Each side multiplied by `scale` (nearest pixel; scale <= 1 leaves the image as it is).
PixelImage Upscale(const PixelImage& image, int scale);
// False (with a log line) when the file cannot be written in full; a partial file is removed.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
// The same, with the reason of a failure in `problem`.
bool SavePng(const PixelImage& image, const std::filesystem::path& file, std::string& problem);

class WindowScreenshots : public ScreenCapture {
 public:
  explicit WindowScreenshots(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // A name with a folder part or "..", or without ".png", is refused with a log line.
  void CaptureScreenshot(const std::string& fileName, int scale) override;
  Outcome TakeOutcome(const std::string& fileName, std::string& problem) override;
  // Saves what was asked for since the last call, from the frame just drawn.
  void SavePending(int width, int height);
  bool HasPending() const { return !pending_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Request {
    std::string name;
    int scale;
  };
  struct Finished {
    std::string name;
    Outcome outcome;
    std::string problem;
  };
  void Finish(std::string name, Outcome outcome, std::string problem);
  std::filesystem::path folder_;
  std::vector<Request> pending_;
  std::vector<Finished> finished_;  // not yet collected, oldest first
};

}  // namespace fh
