// The page's data made ahead: the landscape's pictures read back as the art makes them, and a
// picture file that is not one is refused with the reason (the renderer then makes them).
#include <gtest/gtest.h>

#include <string>

#include "art/LandscapeArt.h"
#include "desktop/MadeAhead.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

TEST(MadeAhead, TheLandscapesPicturesReadBackAsMadeAndABrokenOneIsRefused) {
  const test::TempDir dir;
  std::string reason;
  ASSERT_TRUE(WriteMadeAhead(dir.Path(), reason)) << reason;
  const art::LandscapeArt made = art::BuildLandscapeArt();
  EXPECT_TRUE(art::BuildLandscapeArt(false).groundDetail.rgba.empty()) << "the meshes alone";
  art::PixelBuffer detail, clouds;
  ASSERT_TRUE(LoadLandscapePictures(dir.Path(), detail, clouds, reason)) << reason;
  EXPECT_EQ(detail.width, made.groundDetail.width);
  EXPECT_EQ(detail.rgba, made.groundDetail.rgba);
  EXPECT_EQ(clouds.height, made.clouds.height);
  EXPECT_EQ(clouds.rgba, made.clouds.rgba);

  const std::string bytes = test::ReadFile(dir / "clouds.pixels");
  for (const std::string& broken : {bytes.substr(0, bytes.size() - 4), std::string("FHPIXEL2") + bytes.substr(8),
                                    std::string()}) {
    test::WriteFile(dir / "clouds.pixels", broken);
    reason.clear();
    EXPECT_FALSE(LoadLandscapePictures(dir.Path(), detail, clouds, reason));
    EXPECT_FALSE(reason.empty());
  }
}

}  // namespace
}  // namespace fh
