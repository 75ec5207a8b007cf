// The gallery in a hidden window (run under xvfb-run): every picture is drawn and none is blank;
// each animal kind stands out from the studio's field in a silhouette of its own, and moves its
// legs mid-walk; each wolf coat looks unlike every other; each hunting ground looks its own; at
// the size where a creature switches to its coarse mesh, the two meshes look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/CliContext.h"
#include "app/GalleryRun.h"
#include "content/Gallery.h"
#include "kinds/WolfCoats.h"
#include "tests/support/CreatureKinds.h"
#include "tests/support/Outline.h"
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

using test::Count;
using test::Differ;
using test::Outline;

// The mean colour difference of two pictures over the pixels either subject covers.
double DifferenceWithin(const PixelImage& a, const PixelImage& b, const std::vector<bool>& ma, const std::vector<bool>& mb) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < ma.size(); ++i) {
    if (!ma[i] && !mb[i]) continue;
    for (std::size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[4 * i + c]) - int(b.rgba[4 * i + c]));
    ++n;
  }
  return n ? sum / (3.0 * static_cast<double>(n)) : 0.0;
}

// The pixels of a shot of a small subject in the middle of the studio's field: those of the middle
// third whose colour is off the field's there (read at that third's corner) by more than 40.
std::vector<bool> SmallSubject(const PixelImage& p) {
  std::vector<bool> mask(static_cast<std::size_t>(p.width * p.height), false);
  const int x0 = p.width / 3, y0 = p.height / 3;
  for (int y = y0; y < 2 * p.height / 3; ++y)
    for (int x = x0; x < 2 * p.width / 3; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(p.At(x, y, c) - p.At(x0, y0, c));
      mask[static_cast<std::size_t>(y * p.width + x)] = d > 40;
    }
  return mask;
}

const std::vector<const char*> kKinds = test::WolfAndAnimalKinds();

// The gallery drawn once for every test here; after it the empty studio and each studio shot
// again with no shadow on the field ("outline-<file>"), whose difference from the empty studio
// is the subject's silhouette alone.
class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    std::vector<GalleryShot> shots = GalleryShots();
    shots.push_back(EmptyStudioShot());
    for (std::size_t i = 0, n = shots.size(); i < n; ++i) {
      // The full mesh where it switches, a step nearer (3% larger): how much the picture changes
      // from frame to frame as a creature walks towards the camera there.
      if (shots[i].subject && shots[i].subject->pixelsTall > 0.0f && shots[i].subject->detail == art::Detail::Full) {
        GalleryShot nearer = shots[i];
        nearer.file = "nearer-" + nearer.file;
        nearer.subject->pixelsTall *= 1.03f;
        nearer.subject->castsShadow = false;
        shots.push_back(nearer);
      }
      if (shots[i].subject && !shots[i].subject->model.empty()) {
        GalleryShot outline = shots[i];
        outline.file = "outline-" + outline.file;
        outline.subject->castsShadow = false;
        shots.push_back(outline);
      }
    }
    pictures_ = new std::vector<GalleryPicture>(RenderGallery(shots));
    for (const GalleryPicture& p : *pictures_) byFile_[p.file] = &p.image;
  }
  static void TearDownTestSuite() {
    delete pictures_;
    pictures_ = nullptr;
    byFile_.clear();
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_FALSE(pictures_->empty()) << "no window with OpenGL 3.3";
  }
  static const PixelImage& Picture(const std::string& file) { return *byFile_.at(file); }
  static std::vector<bool> SilhouetteOf(const std::string& file) {
    return Outline(Picture("outline-" + file), Picture("studio-empty.png"));
  }

  static std::vector<GalleryPicture>* pictures_;
  static std::map<std::string, const PixelImage*> byFile_;
};
std::vector<GalleryPicture>* Gallery::pictures_ = nullptr;
std::map<std::string, const PixelImage*> Gallery::byFile_;

TEST_F(Gallery, DrawsEveryShotAndNoneIsBlank) {
  const std::vector<GalleryShot> shots = GalleryShots();
  ASSERT_GT(pictures_->size(), shots.size());
  for (const GalleryShot& shot : shots) {
    SCOPED_TRACE(shot.file);
    ASSERT_EQ(byFile_.count(shot.file), 1u);
    const PixelImage& p = Picture(shot.file);
    ASSERT_GT(p.width, 0);
    // A hunt shot is full of colours; a studio shot's subject fills a good part of its picture:
    // its outline spans half its height or width, and covers a fair share of its pixels.
    if (shot.subject && shot.subject->pixelsTall > 0.0f) {
      // A shot at the size of the switch to the coarse mesh stands about that many pixels tall.
      const std::vector<bool> outline = SmallSubject(Picture("outline-" + shot.file));
      int top = p.height, bottom = -1;
      for (std::size_t i = 0; i < outline.size(); ++i)
        if (outline[i]) top = std::min(top, static_cast<int>(i) / p.width), bottom = std::max(bottom, static_cast<int>(i) / p.width);
      EXPECT_GT(bottom - top, 0.6f * shot.subject->pixelsTall);
      EXPECT_LT(bottom - top, 1.5f * shot.subject->pixelsTall);
    } else if (shot.subject) {
      const std::vector<bool> outline = SilhouetteOf(shot.file);
      EXPECT_GT(Count(outline), p.rgba.size() / 4 / 25);
      int left = p.width, right = -1, top = p.height, bottom = -1;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          if (outline[static_cast<std::size_t>(y * p.width + x)]) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      EXPECT_TRUE(2 * (right - left) > p.width || 2 * (bottom - top) > p.height)
          << "spans " << right - left << " x " << bottom - top << " pixels";
    } else {
      EXPECT_GT(Colours(p), 200u);
    }
  }
}

TEST_F(Gallery, EveryKindHasASilhouetteOfItsOwnAndWalkingMovesItsLegs) {
  std::vector<std::vector<bool>> idle;
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    idle.push_back(SilhouetteOf(std::string("animal-") + kind + "-idle.png"));
    const std::vector<bool> walk = SilhouetteOf(std::string("animal-") + kind + "-walk.png");
    EXPECT_GT(Differ(idle.back(), walk), Count(idle.back()) / 40) << "mid-walk looks like standing";
  }
  for (std::size_t i = 0; i < idle.size(); ++i)
    for (std::size_t j = i + 1; j < idle.size(); ++j)
      EXPECT_GT(Differ(idle[i], idle[j]), std::min(Count(idle[i]), Count(idle[j])) / 6)
          << kKinds[i] << " and " << kKinds[j] << " share a silhouette";
}

TEST_F(Gallery, EveryCoatLooksUnlikeEveryOther) {
  std::vector<std::string> coats;
  for (const GalleryShot& shot : GalleryShots())
    if (shot.file.rfind("coat-", 0) == 0) coats.push_back(shot.file);
  ASSERT_EQ(coats.size(), static_cast<std::size_t>(kWolfCoatCount));
  std::vector<std::vector<bool>> masks;
  for (const std::string& c : coats) masks.push_back(SilhouetteOf(c));
  for (std::size_t i = 0; i < coats.size(); ++i)
    for (std::size_t j = i + 1; j < coats.size(); ++j)
      EXPECT_GT(DifferenceWithin(Picture(coats[i]), Picture(coats[j]), masks[i], masks[j]), 12.0)
          << coats[i] << " and " << coats[j] << " look alike";
}

TEST_F(Gallery, WhereACreatureSwitchesToItsCoarseMeshBothLookAlike) {
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    const std::string full = std::string("switch-") + kind + "-full.png", coarse = std::string("switch-") + kind + "-coarse.png";
    const std::vector<bool> a = SmallSubject(Picture("outline-" + full)), b = SmallSubject(Picture("outline-" + coarse));
    ASSERT_GT(Count(a), 300u) << "the subject is in the middle of the picture";
    // Measured against a step of its walk towards the camera there: the switch moves its outline
    // by about as many pixels, and changes the colours within it by less than twice as much (the
    // facets' light shifts a little on the head, the legs and a sheep's wool).
    const std::vector<bool> n = SmallSubject(Picture("nearer-" + full));
    const double switchColour = DifferenceWithin(Picture("outline-" + full), Picture("outline-" + coarse), a, b);
    const double stepColour = DifferenceWithin(Picture("outline-" + full), Picture("nearer-" + full), a, n);
    EXPECT_LE(Differ(a, b), Differ(a, n) * 13 / 10) << "a step changes " << Differ(a, n) << " pixels";
    EXPECT_LT(switchColour, 1.8 * stepColour);
    EXPECT_GT(switchColour, 0.0) << "drawn at the one level twice";
  }
}

TEST_F(Gallery, EachHuntingGroundLooksItsOwnAtEveryQuality) {
  for (const char* quality : {"-low.png", "-high.png"}) {
    SCOPED_TRACE(quality);
    const PixelImage& forest = Picture(std::string("ground-forest") + quality);
    const PixelImage& snow = Picture(std::string("ground-snow") + quality);
    const PixelImage& autumn = Picture(std::string("ground-autumn") + quality);
    EXPECT_GT(Difference(forest, snow), 20.0);
    EXPECT_GT(Difference(forest, autumn), 12.0);
    EXPECT_GT(Difference(snow, autumn), 20.0);
  }
}

TEST(GalleryCommand, WritesEveryPictureAndSaysWhere) {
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
