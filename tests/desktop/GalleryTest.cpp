// The gallery in a hidden window (run under xvfb-run): every picture is drawn, none is blank, and
// the hunting grounds differ from each other where a player would see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/CliContext.h"
#include "app/GalleryRun.h"
#include "desktop/Gallery.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// The mean absolute difference of two pictures of one size, per channel, 0..255.
double Difference(const PixelImage& a, const PixelImage& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
  return sum / (static_cast<double>(a.rgba.size() / 4) * 3.0);
}

// How many distinct colours (quantised to 5 bits a channel) a picture has: a blank or flat
// picture has a handful.
std::size_t Colours(const PixelImage& p) {
  std::set<int> seen;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    seen.insert((p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3));
  return seen.size();
}

TEST(Gallery, DrawsEveryGroundNotBlankAndEachGroundItsOwn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const std::vector<GalleryShot> shots = GalleryShots();
  const std::vector<GalleryPicture> pictures = RenderGallery(shots);
  ASSERT_EQ(pictures.size(), shots.size());
  std::map<std::string, const PixelImage*> byFile;
  for (const GalleryPicture& p : pictures) {
    SCOPED_TRACE(p.file);
    ASSERT_GT(p.image.width, 0);
    EXPECT_GT(Colours(p.image), 200u);
    byFile[p.file] = &p.image;
  }
  for (const char* quality : {"-low.png", "-high.png"}) {
    const PixelImage& forest = *byFile.at(std::string("ground-forest") + quality);
    const PixelImage& snow = *byFile.at(std::string("ground-snow") + quality);
    const PixelImage& autumn = *byFile.at(std::string("ground-autumn") + quality);
    EXPECT_GT(Difference(forest, snow), 20.0);
    EXPECT_GT(Difference(forest, autumn), 12.0);
    EXPECT_GT(Difference(snow, autumn), 20.0);
  }
}

TEST(Gallery, TheCommandWritesEveryPictureAndSaysWhere) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const test::TempDir dir;
  std::ostringstream out, err;
  CliContext context{out, err};
  ASSERT_EQ(RunGallery({(dir / "pictures").string()}, context), 0) << err.str();
  for (const GalleryShot& shot : GalleryShots()) {
    const auto file = dir / "pictures" / shot.file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << shot.file;
    EXPECT_NE(out.str().find(file.string()), std::string::npos);
  }
}

}  // namespace
}  // namespace fh
