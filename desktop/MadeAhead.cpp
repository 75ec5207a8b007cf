/*
 * Stores each landscape picture as a 16-byte header (tag, width, height) followed by its raw RGBA
 * bytes, and accepts it back only when tag, sides and total length agree. Writing and loading
 * share the file names and this layout, so a change on one side must be made on the other. Steps
 * run in order, and the first failure ends the call with its reason.
 */
#include "desktop/MadeAhead.h"

#include <cstdint>
#include <cstring>
#include <system_error>

#include "art/LandscapeArt.h"
#include "desktop/UiRenderer.h"
#include "platform/RegularFile.h"

namespace fh {
namespace {

constexpr const char* kGroundDetailFile = "ground-detail.pixels";
constexpr const char* kCloudsFile = "clouds.pixels";
// A picture file: a tag, width and height, then the RGBA rows.
constexpr char kPixelsTag[8] = {'F', 'H', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr int kMaxSide = 4096;

bool WritePixels(const std::filesystem::path& file, const art::PixelBuffer& picture, std::string& reason) {
  std::string out(kPixelsTag, sizeof kPixelsTag);
  const std::int32_t size[2] = {picture.width, picture.height};
  out.append(reinterpret_cast<const char*>(size), sizeof size);
  out.append(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size());
  return WriteRegularFile(file, out, reason);
}

bool ReadPixels(const std::filesystem::path& file, art::PixelBuffer& picture, std::string& reason) {
  constexpr std::size_t kHeader = sizeof kPixelsTag + 2 * sizeof(std::int32_t);
  // The cap is the largest valid file: 16 + 4 * 4096 * 4096 = 67,108,880 bytes.
  const std::optional<std::string> bytes =
      ReadRegularFile(file, kHeader + std::size_t{4} * kMaxSide * kMaxSide, reason);
  if (!bytes) return false;
  std::int32_t size[2] = {0, 0};
  if (bytes->size() >= kHeader) std::memcpy(size, bytes->data() + sizeof kPixelsTag, sizeof size);
  // The length test comes first so that memcmp can't read past a short file. The total must match
  // exactly: a 2 by 3 picture takes 16 + 24 = 40 bytes.
  const bool sane = bytes->size() >= kHeader && std::memcmp(bytes->data(), kPixelsTag, sizeof kPixelsTag) == 0 &&
                    size[0] > 0 && size[0] <= kMaxSide && size[1] > 0 && size[1] <= kMaxSide &&
                    bytes->size() == kHeader + std::size_t{4} * static_cast<std::size_t>(size[0]) *
                                                   static_cast<std::size_t>(size[1]);
  if (!sane) {
    reason = file.string() + " is not a picture of this build";
    return false;
  }
  // The picture is touched only from here on, so a refused file leaves it as it was.
  picture.width = size[0];
  picture.height = size[1];
  picture.rgba.assign(bytes->begin() + static_cast<std::ptrdiff_t>(kHeader), bytes->end());
  return true;
}

}  // namespace

bool WriteMadeAhead(const std::filesystem::path& folder, std::string& reason) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!UiRenderer::WriteFontAtlases(folder, reason)) return false;
  const art::LandscapeArt art = art::BuildLandscapeArt();
  return WritePixels(folder / kGroundDetailFile, art.groundDetail, reason) &&
         WritePixels(folder / kCloudsFile, art.clouds, reason);
}

bool LoadLandscapePictures(const std::filesystem::path& folder, art::PixelBuffer& groundDetail,
                           art::PixelBuffer& clouds, std::string& reason) {
  // If only the clouds fail, groundDetail is already filled; the result covers both.
  return ReadPixels(folder / kGroundDetailFile, groundDetail, reason) &&
         ReadPixels(folder / kCloudsFile, clouds, reason);
}

}  // namespace fh
