// The CPU portrait behind the page's icons: the head fills the frame inside its margin, the same
// mesh draws the same pixels, and the margin a maskable icon keeps stays backdrop.
#include <gtest/gtest.h>

#include "art/Portrait.h"

namespace fh::art {
namespace {

bool IsBackdrop(const PortraitImage& image, int x, int y, const Color& backdrop) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size) + static_cast<std::size_t>(x)) * 4;
  auto near = [](std::uint8_t v, float c) { return std::abs(static_cast<int>(v) - static_cast<int>(c * 255.0f + 0.5f)) <= 1; };
  return near(image.rgba[i], backdrop.r) && near(image.rgba[i + 1], backdrop.g) && near(image.rgba[i + 2], backdrop.b);
}

TEST(Portrait, TheWolfsHeadFillsTheFrameInsideItsMarginTheSameEachTime) {
  const CreatureMesh wolf = BuildQuadruped(*FindQuadruped("wolf1"));
  PortraitView view;
  view.size = 96;
  view.backdrop = Color::Rgb(18, 38, 26);
  view.coat = Color::Rgb(128, 128, 128);
  view.margin = 0.22f;
  const PortraitImage image = DrawPortrait(wolf, view);
  ASSERT_EQ(image.size, 96);
  ASSERT_EQ(image.rgba.size(), 96u * 96u * 4u);
  EXPECT_EQ(DrawPortrait(wolf, view).rgba, image.rgba) << "deterministic";

  int covered = 0, coveredAtTop = 0;
  for (int y = 0; y < image.size; ++y)
    for (int x = 0; x < image.size; ++x) {
      if (IsBackdrop(image, x, y, view.backdrop)) continue;
      ++covered;
      if (y < image.size * 18 / 100) ++coveredAtTop;
      EXPECT_EQ(image.rgba[(static_cast<std::size_t>(y) * 96 + static_cast<std::size_t>(x)) * 4 + 3], 255) << "opaque";
    }
  // The head is framed: a good share of the square, and nothing above it in the top margin (the
  // body may run out of the bottom and the side it stands on).
  EXPECT_GT(covered, 96 * 96 / 5);
  EXPECT_EQ(coveredAtTop, 0) << "the ears reach into the maskable icon's margin";
}

}  // namespace
}  // namespace fh::art
