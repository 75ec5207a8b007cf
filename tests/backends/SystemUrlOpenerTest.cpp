// The system opener: only the two configured store links, each handed over as one argument.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "backends/SystemUrlOpener.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

// A stand-in opener that writes how many arguments it got, then each on its own line.
std::filesystem::path FakeOpener(const test::TempDir& dir) {
  const auto script = dir / "fake-open";
  test::WriteFile(script, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                              (dir / "args.tmp").string() + "\"\nmv \"" + (dir / "args.tmp").string() + "\" \"" +
                              (dir / "args").string() + "\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

std::string WaitForFile(const std::filesystem::path& path) {
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return test::ReadFile(path);
}

TEST(SystemUrlOpener, HandsAConfiguredLinkOverAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  // Blanks and shell syntax in the settings stay inside the one argument.
  const StoreLinks links{"Fern Games;touch " + (dir / "injected").string(), "com.fernhollow.game"};
  SystemUrlOpener opener(links, FakeOpener(dir).string());
  ASSERT_TRUE(opener.Open(links.MoreAppsAddress()));
  EXPECT_EQ(WaitForFile(dir / "args"), "1\n" + links.MoreAppsAddress() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
}

TEST(SystemUrlOpener, RefusesEveryOtherAddressAndAMissingOpener) {
  test::TempDir dir;
  const StoreLinks links{"FernhollowGames", "com.fernhollow.game"};
  SystemUrlOpener opener(links, FakeOpener(dir).string());
  LogCapture log;
  for (const char* address : {"https://example.invalid/", "market://details?id=com.other.game", "--help", ""})
    EXPECT_FALSE(opener.Open(address)) << address;
  EXPECT_TRUE(log.Contains("not one of the configured store links"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "nothing was started";

  SystemUrlOpener missing(links, (dir / "no-such-opener").string());
  EXPECT_FALSE(missing.Open(links.RateUsAddress()));
  EXPECT_TRUE(log.Contains("could not start"));
}

// An opener that starts but cannot open the address (no browser: xdg-open ends with status 3)
// is counted once it has ended; one that succeeds is not.
TEST(SystemUrlOpener, CountsAnOpenerThatEndsInFailure) {
  test::TempDir dir;
  const StoreLinks links{"FernhollowGames", "com.fernhollow.game"};
  const auto failing = dir / "failing-open";
  test::WriteFile(failing, "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
  LogCapture log;
  SystemUrlOpener opener(links, failing.string());
  ASSERT_TRUE(opener.Open(links.RateUsAddress())) << "handed over";
  for (int i = 0; i < 200 && opener.FailedOpens() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(opener.FailedOpens(), 1);
  EXPECT_TRUE(log.Contains("exit status 3"));

  SystemUrlOpener working(links, FakeOpener(dir).string());
  ASSERT_TRUE(working.Open(links.MoreAppsAddress()));
  WaitForFile(dir / "args");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(working.FailedOpens(), 0);
}

}  // namespace
}  // namespace fh
