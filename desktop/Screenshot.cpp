/*
 * Reads the drawn frame back from GL and saves it as PNG for requests queued by file name.
 * CaptureScreenshot checks and queues a request, SavePending reads the frame once and writes it
 * for all that wait, and TakeOutcome lets the asker poll for the result. Refused, saved and failed
 * requests alike end in Finish, whose list holds each outcome until it is collected or pushed out
 * by newer ones. SavePending belongs after drawing and before the swap.
 */
#include "desktop/Screenshot.h"

#include <algorithm>

#include "art/PngFile.h"
#include "desktop/GlApi.h"
#include "platform/Log.h"

namespace fh {

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Packs the rows without padding, as the row arithmetic below assumes; the setting stays in
  // force after this call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run bottom up; images top down.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Stopping at half the height keeps rows from being swapped back: of 5 rows, 0 and 4 then 1 and
  // 3 change places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
  // Drawing can leave any alpha behind; without this the saved picture could be partly
  // see-through.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

PixelImage Upscale(const PixelImage& image, int scale) {
  if (scale <= 1) return image;
  PixelImage out;
  out.width = image.width * scale;
  out.height = image.height * scale;
  // Memory grows with the square of the scale: 1920 x 1080 at 8 becomes 15360 x 8640, about 531
  // MB.
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  // Integer division picks the source pixel: at scale 3, columns 0 to 2 read column 0 and column 3
  // reads column 1.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c)
        out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 +
                 static_cast<std::size_t>(c)] = image.At(x / scale, y / scale, c);
  return out;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file, std::string& problem) {
  if (WritePngFile(file, image.width, image.height, image.rgba.data(), problem)) return true;
  Log("screenshot: could not write " + file.string() + " (" + problem + ")");
  return false;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
  std::string problem;
  return SavePng(image, file, problem);
}

void WindowScreenshots::CaptureScreenshot(const std::string& fileName, int scale) {
  const std::filesystem::path name(fileName);
  // A bare file name keeps the output directly in folder_. The tests are strict: "a..b.png" is
  // refused for its dots, "A.PNG" because the extension is compared with case, and ".png" because
  // it counts as a name without an extension.
  if (fileName.empty() || name.has_parent_path() || name.filename() != name || fileName.find("..") != std::string::npos ||
      name.extension() != ".png") {
    Log("screenshot: refused the file name '" + fileName + "' (a plain name ending in .png is expected)");
    // A refusal is recorded too, so an asker polling TakeOutcome gets an answer.
    Finish(fileName, Outcome::Failed, "the file name was refused");
    return;
  }
  // A huge factor would ask for gigabytes; 8 is more than any screen needs.
  pending_.push_back({fileName, std::clamp(scale, 1, 8)});
}

ScreenCapture::Outcome WindowScreenshots::TakeOutcome(const std::string& fileName, std::string& problem) {
  // Finished outcomes are searched before waiting requests, oldest first, so a name asked for
  // twice yields its earlier result even while the later one waits.
  for (auto it = finished_.begin(); it != finished_.end(); ++it) {
    if (it->name != fileName) continue;
    const Outcome outcome = it->outcome;
    problem = std::move(it->problem);
    // An outcome is handed out once. The copy and the move above come first because erasing
    // invalidates the iterator.
    finished_.erase(it);
    return outcome;
  }
  for (const Request& r : pending_)
    if (r.name == fileName) return Outcome::Waiting;
  problem = "it was never asked for";
  return Outcome::Failed;
}

void WindowScreenshots::Finish(std::string name, Outcome outcome, std::string problem) {
  // Outcomes nobody collects (an asker that went away) must not pile up.
  constexpr std::size_t kKeptOutcomes = 16;
  // The 17th outcome pushes out the oldest, whose asker would then be told Failed, unless the same
  // name is listed again.
  if (finished_.size() >= kKeptOutcomes) finished_.erase(finished_.begin());
  finished_.push_back({std::move(name), outcome, std::move(problem)});
}

void WindowScreenshots::SavePending(int width, int height) {
  if (pending_.empty()) return;
  const PixelImage frame = ReadFramebuffer(width, height);
  for (Request& r : pending_) {
    // The path is built before Finish moves the name out of the request.
    const std::filesystem::path file = folder_ / r.name;
    std::string problem;
    if (SavePng(Upscale(frame, r.scale), file, problem)) {
      Log("screenshot: saved " + file.string());
      Finish(std::move(r.name), Outcome::Saved, {});
    } else {
      Finish(std::move(r.name), Outcome::Failed, std::move(problem));
    }
  }
  // Failed requests are dropped along with the saved ones; a new try needs a new
  // CaptureScreenshot.
  pending_.clear();
}

}  // namespace fh
