// A screenshot's file is saved whole or not at all: the PNG writer's result is checked to the
// last byte, so a full disk is a failure with a log line, never a cut-short file said "saved".
#include "desktop/Screenshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

TEST(Screenshot, APngThatDoesNotFitOnTheDiskFailsAndLeavesNoCutShortFile) {
  // Noise, so the file is far larger than the room left.
  PixelImage image;
  image.width = 400;
  image.height = 300;
  image.rgba.resize(400 * 300 * 4);
  std::mt19937 gen(7);
  for (auto& byte : image.rgba) byte = static_cast<std::uint8_t>(gen());

  test::TempDir dir;
  ASSERT_TRUE(SavePng(image, dir / "Image1.png"));
  const auto whole = std::filesystem::file_size(dir / "Image1.png");
  ASSERT_GT(whole, 100'000u);

  LogCapture log;
  bool saved = true;
  {
    const test::FileSizeLimit full(20'000);
    saved = SavePng(image, dir / "Image2.png");
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(dir / "Image2.png"));
  EXPECT_TRUE(log.Contains("screenshot: could not write " + (dir / "Image2.png").string() +
                           " (File too large after 20000 of " + std::to_string(whole) + " bytes)"))
      << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace fh
